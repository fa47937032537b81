// TTranslate: the stored settings at start and exit, saving and quitting.
#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "dictionary/savequit.h"
#include "engine/enginestate.h"
#include "integration/systemlook.h"
#include "integration/x11desktop.h"
#include "platform/qt/qtext.h"
#include "settings/settings.h"
#include "settings/settingsio.h"
#include "ui/mainform.h"

namespace quendrel::ui {

void TTranslate::readsettings() {
    // A divider position is taken from the store only when one is there, and the pass that the
    // new size causes runs before it is taken (the design's order: sizing the window lays it
    // out, then the divider is read); FormShow turns it into the divider's fraction.
    const int before = settings.Splitter;
    settings.Splitter = -1;
    FontEnvironment fonts;
    fonts.calibriinstalled = isvistaorlater() && isfontinstalled(QStringLiteral("Calibri"));
    fonts.mainfontsize = font().pointSize();
    readregistry(key_, fonts);
    const int stored = settings.Splitter;

    // A stored size larger than the screen would put buttons out of reach: it is capped at
    // the room the screen has for windows, and a window as wide or as high as that room fits
    // only at its edge. A size that no window can have counts as not stored.
    QRect room(0, 0, largestwindowsize, largestwindowsize);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        room = screen->availableGeometry();
    QSize client = size();
    QPoint place(settings.left.value_or(x()), settings.top.value_or(y()));
    if (const auto width = storedsize(settings.width, room.width())) {
        client.setWidth(*width - framewidth);
        if (*width < *settings.width) place.setX(room.left());
    }
    if (const auto height = storedsize(settings.height, room.height())) {
        client.setHeight(*height - frameheight);
        if (*height < *settings.height) place.setY(room.top());
    }
    resize(client.expandedTo(minimumSize()));
    move(place);
    settings.Splitter = before;
    FormResize();
    if (stored != -1) settings.Splitter = stored;

    ExactMatchCheckBox->setChecked(settings.ExactMatch);
    progresslabel->clear();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        const QSize outer = outersize();
        const Placement p =
            checkplacement({x(), y(), outer.width(), outer.height()}, s.width(), s.height());
        move(p.left, p.top);
    }
}

void TTranslate::QuitButtonClick() {
    if (QuitButton->text() == QStringLiteral("Stop")) {
        engine.stoprequest = true;
        engine.autopending = false;
        QuitButton->setText(QStringLiteral("&Quit"));
        return;
    }
    if (oktoquit(messages_, settings.Autosave)) endapplication();
}

bool TTranslate::FormCloseQuery() {
    return oktoquit(messages_, settings.Autosave);
}

void TTranslate::endapplication() {
    quitapproved_ = true;
    close();
    QApplication::quit();
}

void TTranslate::Timer3Timer() {
    periodicsave(messages_, settings.ASave);
}

void TTranslate::FormDestroy() {
    if (destroyed_) return;
    destroyed_ = true;
    WindowState state;
    const QRect frame = frameGeometry();
    QRect client = geometry();
    if (isMaximized() || isMinimized()) client = normalGeometry();
    const QPoint offset = geometry().topLeft() - frame.topLeft();  // where the frame starts
    state.placement = {client.left() - offset.x(), client.top() - offset.y(),
                       client.width() + framewidth, client.height() + frameheight};
    state.exactmatch = ExactMatchCheckBox->isChecked();
    state.sourcefont = inputdoc_->defaultattributes();
    writeregistry(key_, state);
    unloaddll();
    if (selectionfilter_) qApp->removeNativeEventFilter(selectionfilter_.get());
}

}  // namespace quendrel::ui
