// TTranslate: the stored settings at start and exit, saving and quitting.
#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

#include "dictionary/savequit.h"
#include "dictionary/tables.h"
#include "engine/enginestate.h"
#include "integration/systemlook.h"
#include "integration/x11desktop.h"
#include "platform/qt/coretexts.h"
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

bool TTranslate::meantforstop() const {
    // A run lets queued input through only at its pumps, the last one after the caption has gone
    // back to "&Quit": a key or click queued while the button still read "Stop" is handled there.
    // Only input that arrives once the run has returned was made after the button showed Quit.
    return QuitButton->text() == translatecoretext("Stop") || engine.running;
}

void TTranslate::stoprun() {
    engine.stoprequest = true;
    // A request that came in during the run would start the next one: the user asked to stop.
    engine.queued = RunRequest::None;
    QuitButton->setText(tr("&Quit"));
}

void TTranslate::QuitButtonClick() {
    if (meantforstop()) {
        stoprun();
        engine.autopending = false;
        return;
    }
    if (oktoquit(messages_, settings.Autosave)) endapplication();
}

bool TTranslate::FormCloseQuery() {
    return oktoquit(messages_, settings.Autosave);
}

namespace {

/// Everything the user added is on disk as it is in the tables: the new words saved since
/// their last change, the phrases as last saved.
bool additionssaved() {
    if (store.newwordschanged) return false;
    if (!store.phraseschanged) return true;
    const auto first = store.phrasetable.begin() + 1;
    return store.phrasesbase && std::equal(first, first + store.phrasecount,
                                           store.phrasesbase->begin(), store.phrasesbase->end());
}

}  // namespace

void TTranslate::quitwithoutasking() {
    if (quitting_) return;  // a second signal while a failed save is being reported
    quitting_ = true;
    engine.stoprequest = true;
    const bool saved = oktoquit(messages_, true);
    quitting_ = false;
    if (saved) endapplication();
}

bool TTranslate::commitsession() {
    engine.stoprequest = true;
    sessionsaved_ = oktoquit(messages_, true);
    return sessionsaved_;
}

bool TTranslate::sessionclose() const {
    // The session's end closes the window after its save: nothing to ask while nothing was
    // added since (the session may also be cancelled, and the program go on).
    return sessionsaved_ && additionssaved();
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
