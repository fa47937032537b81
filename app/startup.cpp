#include "app/startup.h"

#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QSessionManager>
#include <QTranslator>

#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "app/commandline.h"
#include "app/firstpaint.h"
#include "app/quitsignals.h"
#include "app/selection.h"
#include "app/singleinstance.h"
#include "app/splash.h"
#include "app/widgetmap.h"
#include "dictionary/wordsfile.h"
#include "integration/portalshortcut.h"
#include "integration/programstyle.h"
#include "platform/fileplaces.h"
#include "platform/qt/qtmessages.h"
#include "platform/qt/qtsettingsstore.h"
#include "settings/settings.h"
#include "ui/files.h"
#include "ui/mainform.h"

namespace quendrel::app {

bool displayavailable() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

bool installtranslations(QTranslator& ours, QTranslator& qt, const QString& directory) {
    // The interface in the system's language where Quendrel has a translation (German), with
    // Qt's own dialogs and buttons in the same language; English everywhere else.
    if (!ours.load(QLocale(), QStringLiteral("quendrel"), QStringLiteral("_"), directory))
        return false;
    QCoreApplication::installTranslator(&ours);
    if (qt.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qt);
    return true;
}

std::optional<QString> firstfileargument(const QStringList& arguments) {
    bool options = true;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (options && a == QLatin1String("--")) {
            options = false;
            continue;
        }
        if (a.isEmpty() || (options && a.startsWith(u'-'))) continue;
        return QFileInfo(a).absoluteFilePath();
    }
    return std::nullopt;
}

int runquendrel(int argc, char** argv) {
    if (const std::optional<int> status = answercommandline(argc, argv, stdout)) return *status;
    if (!displayavailable()) {
        std::fputs(
            "quendrel: no display (DISPLAY or WAYLAND_DISPLAY is not set); "
            "quendrel-cli translates from the command line\n",
            stderr);
        return 1;
    }
    QApplication application(argc, argv);
    installprogramstyle();
    QApplication::setOrganizationName(QStringLiteral("MarrowbySoftware"));
    QApplication::setApplicationName(QStringLiteral("Quendrel"));
    // Ties the windows to the installed desktop entry (its icon and name in docks and on Wayland).
    QGuiApplication::setDesktopFileName(QStringLiteral("com.marrowbysoftware.Quendrel"));
    const FilePlaces places = findfileplaces(QApplication::applicationDirPath().toStdString());
    QTranslator translation, qttranslation;
    installtranslations(translation, qttranslation, QString::fromStdString(places.datadir));

    // quendrel --selection (a desktop shortcut) brings the selected text along.
    std::optional<QString> selected;
    for (int i = 1; i < argc; ++i)
        if (qstrcmp(argv[i], selectionswitch) == 0) selected = readselection();
    // A file given on the command line (the desktop entry passes the file chosen in a file
    // manager, or dropped on its icon) opens as the source, as Open does. Its name is made
    // absolute: a running instance has a working directory of its own.
    const std::optional<QString> file =
        selected ? std::nullopt : firstfileargument(QApplication::arguments());

    // A second start hands over to the running instance and ends; nothing of it shows.
    SingleInstance instance;
    if (selected ? instance.handselection(*selected)
        : file   ? instance.handfile(*file)
                 : instance.askrunninginstance())
        return 0;
    if (instance.refused()) {
        std::fputs(selected ? "quendrel: the running Quendrel did not take the selected text; "
                              "try again\n"
                   : file   ? "quendrel: the running Quendrel did not take the file; try again\n"
                            : "quendrel: Quendrel is running but did not answer; try again\n",
                   stderr);
        return 1;
    }
    instance.listen();

    // words.dat is read on a thread of its own while the splash window shows and the main window
    // is built; the window's dictionary step finishes it, with the progress and any message.
    WordsLoad words(
        makefullname(places.datadir.empty() ? places.userdir : places.datadir, wordsfilename));

    auto splash = std::make_unique<Tsplashform>();
    // Under a window manager the splash window is shown once the manager has framed it, which
    // takes a while: the main window's controls are built meanwhile, and the splash window is
    // painted at the first step after it shows, at the latest before the dictionary step.
    splash->showsoon();

    QtSettingsStore key;
    // Boxes of the start-up belong to no window: the main window is not shown yet, and the
    // splash window steps aside for them.
    QtMessages boxes;
    SplashMessages messages(boxes, splash.get());
    ui::WindowServices services{
        .key = key,
        .messages = messages,
        .programdir = places.userdir,
        .progress = [&splash](const std::string& text) { splash->setprogress(text); },
        .datadir = places.datadir,
        .hookdir = places.hookdir,
        .wordsload = &words,
        .buildstep = [&splash] { splash->paintifshown(); },
        .splashready = [&splash] { splash->waitpainted(); },
    };
    ui::TTranslate window(services);
    boxes.setparent(&window);
    // The dictionary maintenance window and its entry dialog stay hidden for good: nothing of
    // them is built.
    messages.setsplash(nullptr);
    splash->hide();
    splash.reset();

    // A main dictionary that could not be read ends the program before the user works with it
    // (the window still stores its settings as it is destroyed).
    if (window.terminaterequested()) return 1;

    QObject::connect(&instance, &SingleInstance::comeforward, &window,
                     &ui::TTranslate::comeforward);
    QObject::connect(&instance, &SingleInstance::selection, &window,
                     [&window](const QString& text) { window.processselection(text); });
    QObject::connect(&instance, &SingleInstance::openfile, &window, [&window](const QString& path) {
        window.comeforward();
        window.files->opensourcefile(path.toStdString());
    });
    // Where the desktop's portal offers global shortcuts (Wayland, where the hook library grabs
    // nothing), Shift-Ctrl-G is bound there too when the hotkey option is on, so that the key
    // is not taken from other programs for nothing. A press takes the selection as
    // quendrel --selection does, unless the option was turned off since. The portal answers
    // through the event loop; without one nothing changes.
    PortalShortcut portal([&window] {
        if (!settings.HotKey) return;
        QApplication::beep();
        window.processselection(readselection());
    });
    if (settings.HotKey) portal.start();

    // The end of the session or a shutdown saves what the user added, without a question.
    QuitSignals quitsignals;
    QObject::connect(&quitsignals, &QuitSignals::received, &window,
                     [&window] { window.quitwithoutasking(); });
#ifndef QT_NO_SESSIONMANAGER
    QObject::connect(
        qApp, &QGuiApplication::commitDataRequest, &window,
        [&window](QSessionManager& manager) {
            if (!window.commitsession()) manager.cancel();
        },
        Qt::DirectConnection);
#endif

    FirstPaint firstpaint(window);
    window.show();
    std::optional<WidgetMap> map;
    if (std::string path = WidgetMap::requestedpath(); !path.empty())
        map.emplace(window, std::move(path));
    if (selected)
        window.processselection(*selected);
    else if (file)
        window.files->opensourcefile(file->toStdString());
    return QApplication::exec();
}

}  // namespace quendrel::app
