#include "app/startup.h"

#include <QApplication>

#include <cstdio>

#include "app/singleinstance.h"
#include "app/splash.h"
#include "platform/qt/qtmessages.h"
#include "platform/qt/qtsettingsstore.h"
#include "ui/mainform.h"

namespace quendrel::app {

bool displayavailable() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

int runquendrel(int argc, char** argv) {
    if (!displayavailable()) {
        std::fputs(
            "quendrel: no display (DISPLAY or WAYLAND_DISPLAY is not set); "
            "quendrel-cli translates from the command line\n",
            stderr);
        return 1;
    }
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("MarrowbySoftware"));
    QApplication::setApplicationName(QStringLiteral("Quendrel"));

    // A second start hands over to the running instance and ends; nothing of it shows.
    SingleInstance instance;
    if (instance.askrunninginstance()) return 0;
    instance.listen();

    auto splash = std::make_unique<Tsplashform>();
    splash->show();
    splash->repaint();
    QApplication::processEvents();

    QtSettingsStore key;
    QtMessages messages(splash.get());
    ui::WindowServices services{key, messages, QApplication::applicationDirPath().toStdString(),
                                [&splash](const std::string& text) { splash->setprogress(text); }};
    ui::TTranslate window(services);
    messages.setparent(&window);
    // The dictionary maintenance window and its entry dialog stay hidden for good: nothing of
    // them is built.
    splash->hide();
    splash.reset();

    // A main dictionary that could not be read ends the program before the user works with it
    // (the window still stores its settings as it is destroyed).
    if (window.terminaterequested()) return 1;

    QObject::connect(&instance, &SingleInstance::comeforward, &window,
                     &ui::TTranslate::comeforward);
    window.show();
    return QApplication::exec();
}

}  // namespace quendrel::app
