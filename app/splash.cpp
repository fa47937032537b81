#include "app/splash.h"

#include <QElapsedTimer>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QThread>
#include <QWindow>

#include "integration/systemlook.h"
#include "platform/qt/coretexts.h"
#include "platform/qt/qtext.h"

namespace quendrel::app {
namespace {

struct LabelSpec {
    QRect bounds;
    const char* text;
    int pixels;  ///< character height in "Garamond"
    int points;  ///< size in "Times New Roman", where "Garamond" is missing
    bool bold, italic;
    Qt::Alignment alignment;
};

}  // namespace

Tsplashform::Tsplashform(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("Tsplashform"));
    setFixedSize(336, 215);
    const bool garamond = isfontinstalled(QStringLiteral("Garamond"));
    const QString family =
        garamond ? QStringLiteral("Garamond") : QStringLiteral("Times New Roman");
    setFont(QFont(family));

    auto* panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setGeometry(8, 8, 321, 201);

    const LabelSpec specs[] = {
        {{8, 32, 305, 47}, "Quendrel", 40, 26, false, true, Qt::AlignHCenter},
        {{8, 88, 305, 19},
         QT_TR_NOOP("German - English Translator"),
         18,
         10,
         true,
         true,
         Qt::AlignHCenter},
        {{8, 112, 305, 16}, "Marrowby Software", 15, 8, false, false, Qt::AlignHCenter},
        {{61, 144, 145, 22},
         QT_TR_NOOP("Loading database . . ."),
         20,
         10,
         false,
         true,
         Qt::AlignLeft},
        {{224, 144, 49, 22}, "0%", 20, 10, false, true, Qt::AlignLeft},
    };
    QLabel** labels[] = {&title, &subtitle, &credit, &loading, &progresslabel};
    for (std::size_t i = 0; i < std::size(specs); ++i) {
        const LabelSpec& s = specs[i];
        auto* l = new QLabel(tr(s.text), panel);
        QFont f(family);
        if (garamond)
            f.setPixelSize(s.pixels);
        else
            f.setPointSize(s.points);
        f.setBold(s.bold);
        f.setItalic(s.italic);
        l->setFont(f);
        l->setGeometry(s.bounds);
        l->setAlignment(s.alignment | Qt::AlignVCenter);
        *labels[i] = l;
    }
    progresslabel->setObjectName(QStringLiteral("progresslabel"));
    progresslabel->setText(QStringLiteral("0%"));

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect r = screen->geometry();
        move(r.left() + (r.width() - width()) / 2, r.top() + (r.height() - height()) / 2);
    }
}

namespace {

// Lets the window system's events through (the splash window's exposure among them), but no
// input and no connection of a later start, which the main window is not ready to take.
void windowsystemevents() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                    QEventLoop::ExcludeSocketNotifiers);
}

}  // namespace

void Tsplashform::showpainted() {
    showsoon();
    waitpainted();
}

void Tsplashform::showsoon() {
    painted_ = false;
    show();
    windowsystemevents();
}

void Tsplashform::paintifshown() {
    windowsystemevents();
    if (!painted_ && windowHandle() != nullptr && windowHandle()->isExposed()) repaint();
}

void Tsplashform::waitpainted() {
    QElapsedTimer waited;
    waited.start();
    // A window manager that never shows it does not hold the start-up for long.
    while (windowHandle() != nullptr && !windowHandle()->isExposed() && waited.elapsed() < 2000) {
        windowsystemevents();
        if (windowHandle()->isExposed()) break;
        QThread::msleep(2);
    }
    windowsystemevents();
    if (!painted_) repaint();
}

void Tsplashform::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    // Only a paint that reaches the screen counts.
    if (windowHandle() != nullptr && windowHandle()->isExposed()) painted_ = true;
}

void Tsplashform::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    painted_ = false;
}

void Tsplashform::setprogress(const std::string& text) {
    progresslabel->setText(translatecoretext(toqstring(text)));
    // An exposure since the last step (the window manager's frame, a window that was above it)
    // is painted too.
    windowsystemevents();
    progresslabel->repaint();
}

template <typename Box>
auto SplashMessages::aside(Box box) {
    const bool shown = splash_ != nullptr && splash_->isVisible();
    if (shown) splash_->hide();
    // Shown again however the box ends.
    struct Back {
        QPointer<Tsplashform> splash;
        bool shown;
        ~Back() {
            if (!shown || splash == nullptr) return;
            splash->showpainted();
        }
    } back{splash_, shown};
    return box();
}

void SplashMessages::showmessage(std::string_view text) {
    aside([&] { messages_.showmessage(text); });
}

bool SplashMessages::askyesno(std::string_view text) {
    return aside([&] { return messages_.askyesno(text); });
}

Answer SplashMessages::askyesnocancel(std::string_view text) {
    return aside([&] { return messages_.askyesnocancel(text); });
}

}  // namespace quendrel::app
