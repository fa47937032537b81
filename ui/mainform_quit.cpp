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

    QSize client = size();
    if (settings.width) client.setWidth(*settings.width - framewidth);
    if (settings.height) client.setHeight(*settings.height - frameheight);
    resize(client.expandedTo(minimumSize()));
    move(settings.left.value_or(x()), settings.top.value_or(y()));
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
    if (oktoquit(messages_)) endapplication();
}

bool TTranslate::FormCloseQuery() {
    return oktoquit(messages_);
}

void TTranslate::endapplication() {
    quitapproved_ = true;
    close();
    QApplication::quit();
}

void TTranslate::Timer3Timer() {
    periodicsave(messages_);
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
    // The hotkey library is stopped and unloaded here once the hotkey step is built.
}

}  // namespace quendrel::ui
