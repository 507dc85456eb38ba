// A host that does not link the control library creates the control by its
// class name from the plugin folder.
#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "VeskControlHost.h"
#include "VeskDigitBoxTypes.h"

namespace {

const QString kPluginFolder = QStringLiteral(VESK_BINARY_DIR "/bin/plugins");

// Looks for the library in the list of files mapped into this process, which Linux offers as a
// text file. If the list cannot be opened, the answer is false, the same as for not loaded.
bool LibraryLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return false;
    return maps.readAll().contains("libVeskDigitDisplay");
}

// Taken before main runs: a program that links the library has it mapped by now.
const bool kLoadedAtStart = LibraryLoaded();

TEST(CreateByClassName, LoadsTheLibraryAndPlacesANewControl) {
    EXPECT_FALSE(kLoadedAtStart) << "the test program must not link the control library";
    // Taken afresh because another test in this process may have loaded the library already.
    // Comparing with this value keeps the check right in any order of tests.
    const bool loadedBefore = LibraryLoaded();
    EXPECT_FALSE(
        VeskControls::FindControlLibrary(VeskDigitDisplay::kClassName, kPluginFolder).isEmpty());
    EXPECT_EQ(LibraryLoaded(), loadedBefore) << "finding the library must only read its metadata";

    QString error;
    // No saved values are passed, so the control takes those of a first placement. The caller owns
    // the widget, and the pointer deletes it at the end of the test.
    std::unique_ptr<QWidget> box(VeskControls::CreateControl(VeskDigitDisplay::kClassName, nullptr,
                                                             nullptr, &error, kPluginFolder));
    ASSERT_TRUE(box) << error.toStdString();
    EXPECT_TRUE(LibraryLoaded());
    // The class is not linked here, so its type can be checked only by name and its properties
    // reached only through strings.
    EXPECT_STREQ(box->metaObject()->className(), "VeskDigitDisplay::VeskDigitBox");
    // First placement: the screen's DPI as text, general format, red.
    EXPECT_EQ(box->property("DigitDisplay").toString(), QString::number(box->logicalDpiX()));
    EXPECT_EQ(box->property("DigitFormat").toInt(), VeskDigitDisplay::dgGeneral);
    EXPECT_EQ(box->property("DigitColor").toInt(), VeskDigitDisplay::dgRed);
}

TEST(CreateByClassName, SavedInstanceReadsItsValuesAndTakesPropertiesById) {
    const VeskControls::PropertyBag saved = {
        {"DigitDisplay", "96"}, {"DigitColor", 0}, {"DigitOutLine", false}, {"DigitFormat", 1}};
    QString error;
    std::unique_ptr<QWidget> box(VeskControls::CreateControl(VeskDigitDisplay::kClassName, nullptr,
                                                             &saved, &error, kPluginFolder));
    ASSERT_TRUE(box) << error.toStdString();
    EXPECT_EQ(box->size(), QSize(57, 21));

    // A host watches changes by the signal's name.
    QSignalSpy changes(box.get(), SIGNAL(PropertyChanged(QString)));
    ASSERT_TRUE(changes.isValid());

    using namespace VeskDigitDisplay;
    box->setProperty(PropertyNameForId(kIdDigitDisplay), "9:59");
    // 5 is no known colour. The control stores green in its place, so the bag saved below holds 1
    // and not 5.
    box->setProperty(PropertyNameForId(kIdDigitColor), 5);
    EXPECT_EQ(box->property("DigitColor").toInt(), dgGreen);
    // One signal for each of the two writes, in the order they were made.
    ASSERT_EQ(changes.count(), 2);
    EXPECT_EQ(changes.at(1).at(0).toString(), "DigitColor");
    // The bags are compared as a whole, so an entry too many, a missing one or a changed order
    // would fail too.
    EXPECT_EQ(VeskControls::SavedProperties(box.get()),
              VeskControls::PropertyBag({{"DigitDisplay", "9:59"},
                                         {"DigitColor", 1},
                                         {"DigitOutLine", false},
                                         {"DigitFormat", 1}}));
}

TEST(CreateByClassName, UnknownNameOrEmptyFolderSaysWhy) {
    QString error;
    EXPECT_EQ(VeskControls::CreateControl("VeskDigitDisplay.NoSuchBox", nullptr, nullptr, &error,
                                          kPluginFolder),
              nullptr);
    // The message has to name the class that was asked for, or the caller could not tell which
    // control is missing.
    EXPECT_TRUE(error.contains("VeskDigitDisplay.NoSuchBox")) << error.toStdString();

    QTemporaryDir empty;
    // Emptied so that the text of the first failure cannot pass for the message of the second.
    error.clear();
    EXPECT_EQ(VeskControls::CreateControl(VeskDigitDisplay::kClassName, nullptr, nullptr, &error,
                                          empty.path()),
              nullptr);
    EXPECT_FALSE(error.isEmpty());
}

}  // namespace
