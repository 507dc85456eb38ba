// What a host needs to create a control by its class name and keep its saved
// values. Header only: a host includes it and links nothing of the control
// library, which it loads at run time from its plugin folder.
//
//   VeskControls::PropertyBag saved = {{"DigitDisplay", "96"}, {"DigitFormat", 1}};
//   QString error;
//   QWidget* box = VeskControls::CreateControl("VeskDigitDisplay.VeskDigitBox", parent,
//                                              &saved, &error);
//   if (!box) { ...error says why... }
//   box->setProperty("DigitDisplay", "9:59");
//
// Saved values: an ordered list of name/value pairs. A control writes only
// values that differ from their defaults; the host stores the list as it
// likes (PropertyBagToJson gives a JSON array of [name, value] pairs that
// keeps the order) and hands it back unchanged.
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QPluginLoader>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <QtPlugin>

namespace VeskControls {

using PropertyBag = QList<QPair<QString, QVariant>>;

// Implemented by every control: its saved values and its first placement.
class PersistentControl {
public:
    virtual ~PersistentControl() = default;
    // A new instance, first put on a form: first-placement values.
    virtual void InitProperties() = 0;
    // A saved instance: values as stored, defaults where a name is absent.
    virtual void ReadProperties(const PropertyBag& bag) = 0;
    // Appends the values that differ from their defaults, in a fixed order.
    virtual void WriteProperties(PropertyBag& bag) const = 0;
};

// The root object of a control library.
class ControlFactory {
public:
    virtual ~ControlFactory() = default;
    virtual QStringList ClassNames() const = 0;
    // A new control of the class, without first placement or saved values;
    // nullptr for a class the library does not have.
    virtual QWidget* CreateControl(const QString& className, QWidget* parent) = 0;
};

}  // namespace VeskControls

#define VeskControls_PersistentControl_iid "org.vesk2.PersistentControl/1.0"
#define VeskControls_ControlFactory_iid "org.vesk2.ControlFactory/1.0"
Q_DECLARE_INTERFACE(VeskControls::PersistentControl, VeskControls_PersistentControl_iid)
Q_DECLARE_INTERFACE(VeskControls::ControlFactory, VeskControls_ControlFactory_iid)

namespace VeskControls {

// Where the program's control libraries live: "plugins" beside the program.
inline QString DefaultControlFolder() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("plugins"));
}

// The control library in folder whose metadata names className, or empty.
// Reads only the metadata: no library is loaded.
inline QString FindControlLibrary(const QString& className, const QString& folder) {
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
        const QString path = dir.filePath(name);
        if (!QLibrary::isLibrary(path)) continue;
        const QJsonObject meta = QPluginLoader(path).metaData();
        if (meta.value(QStringLiteral("IID")).toString() !=
            QLatin1String(VeskControls_ControlFactory_iid)) {
            continue;
        }
        const QJsonArray classes = meta.value(QStringLiteral("MetaData"))
                                       .toObject()
                                       .value(QStringLiteral("Classes"))
                                       .toArray();
        if (classes.contains(QJsonValue(className))) return path;
    }
    return {};
}

// Creates a control by its class name from the libraries in folder. With
// saved == nullptr the control is placed for the first time; otherwise it
// reads the saved values. On failure returns nullptr and says why in *error.
inline QWidget* CreateControl(const QString& className, QWidget* parent, const PropertyBag* saved,
                              QString* error = nullptr,
                              const QString& folder = DefaultControlFolder()) {
    auto fail = [error](const QString& why) -> QWidget* {
        if (error) *error = why;
        return nullptr;
    };
    const QString path = FindControlLibrary(className, folder);
    if (path.isEmpty()) {
        return fail(QStringLiteral("No control library in %1 provides %2.")
                        .arg(QDir::toNativeSeparators(folder), className));
    }
    QPluginLoader loader(path);
    auto* factory = qobject_cast<ControlFactory*>(loader.instance());
    if (!factory) return fail(loader.errorString());
    QWidget* control = factory->CreateControl(className, parent);
    if (!control) return fail(QStringLiteral("%1 does not create %2.").arg(path, className));
    if (auto* persistent = qobject_cast<PersistentControl*>(control)) {
        if (saved) {
            persistent->ReadProperties(*saved);
        } else {
            persistent->InitProperties();
        }
    }
    return control;
}

// Saved values of a control created by CreateControl (empty for a control
// that keeps none).
inline PropertyBag SavedProperties(const QWidget* control) {
    PropertyBag bag;
    if (auto* persistent = qobject_cast<const PersistentControl*>(control)) {
        persistent->WriteProperties(bag);
    }
    return bag;
}

// A bag as a JSON array of [name, value] pairs, order kept.
inline QJsonArray PropertyBagToJson(const PropertyBag& bag) {
    QJsonArray array;
    for (const auto& [name, value] : bag) {
        array.append(QJsonArray{name, QJsonValue::fromVariant(value)});
    }
    return array;
}

inline PropertyBag PropertyBagFromJson(const QJsonArray& array) {
    PropertyBag bag;
    for (const QJsonValue& entry : array) {
        const QJsonArray pair = entry.toArray();
        if (pair.size() != 2 || !pair.at(0).isString()) continue;
        bag.append({pair.at(0).toString(), pair.at(1).toVariant()});
    }
    return bag;
}

}  // namespace VeskControls
