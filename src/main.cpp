// Talvidor: scoring for duplicate bridge clubs.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow w;
    w.setWindowTitle("Talvidor");
    w.show();
    return app.exec();
}
