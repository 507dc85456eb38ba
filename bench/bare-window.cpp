// The peer of the keyer's start-up: a bare Qt window of the keyer's size
// listing N names, shown and left running: bench-bare-window [N]
#include <QApplication>
#include <QListWidget>
#include <QStringList>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 1;
    QWidget window;
    window.setWindowTitle("bare window");
    window.setFixedSize(404, 204);
    auto* list = new QListWidget(&window);
    list->setGeometry(8, 8, 180, 180);
    QStringList names;
    for (int i = 1; i <= count; ++i) names << QString("Group %1").arg(i, 4, 10, QChar('0'));
    list->addItems(names);
    window.show();
    return app.exec();
}
