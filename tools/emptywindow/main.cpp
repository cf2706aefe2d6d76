// An empty Qt Widgets window of the client's window size, shown until the process is
// ended: what the client's idle CPU use and memory are measured beside.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(320, 568);
    window.show();
    return app.exec();
}
