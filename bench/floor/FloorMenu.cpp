// The toolkit's floor for an opening from the panel: a bare Qt tray icon whose Activate pops up a plain menu
// of 17 rows, as many as Velmora's status menu has lines, through the same panel, bus and toolkit. Not a
// benchmark of its own: bench/click-to-painted clicks it beside Velmora.
#include <QApplication>
#include <QCursor>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QSystemTrayIcon>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QMenu menu;
    for (int row = 1; row <= 17; ++row)
        menu.addAction(QStringLiteral("Row %1 of the floor's menu").arg(row));
    QPixmap square(22, 22);
    square.fill(Qt::darkCyan);
    QSystemTrayIcon icon { QIcon(square) };
    icon.setToolTip(QStringLiteral("floor"));
    QObject::connect(&icon, &QSystemTrayIcon::activated, &menu, [&](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            menu.popup(QCursor::pos());
    });
    icon.show();
    return QApplication::exec();
}
