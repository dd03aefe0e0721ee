/*
 * Shows one hover-hint window beside the pointer for the whole program. setHoverHint stores a
 * control's text in a property and gives the control a HoverHintFilter, which turns entering or
 * moving over the control into requestFor and hiding into controlGone. Each request, timer expiry,
 * pointer move and button press goes to HoverHintLogic, and apply() carries out the Actions it
 * returns. Those Actions start or stop the three single-shot timers, install or remove the
 * application-wide event filter, hide the window, or show it through showHint. m_owner remembers
 * whose request was last taken, so only that control's disappearance cancels the hint.
 */
#include "ui/dialogs/Tooltips.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

#include "app/SystemMessages.h"
#include "ui/platform/TextCodec.h"
#include "ui/platform/ColourSchemeQt.h"

namespace tutor::ui {

using ui::toQString;
using ui::fromQString;

namespace {

// The logic tells windows apart by this id: the widget's address, reinterpreted.
HoverHintLogic::WindowId idOf(const QWidget* w)
{
    return reinterpret_cast<HoverHintLogic::WindowId>(w);
}

// setHoverHint stores the text under this property name, and requestFor reads it back from there.
constexpr const char* kHintProperty = "hoverHint";

// Forwards a control's mouse moves as hover-hint requests.
class HoverHintFilter : public QObject {
public:
    HoverHintFilter(QObject* parent, Tooltips* hints)
        : QObject(parent)
        , m_hints(hints)
    {
    }
    // This always returns false, so the control still gets every event. Enter counts as well as a
    // move, so a hint is requested as soon as the pointer arrives.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // m_hints is a QPointer, so it reads null once the Tooltips window is destroyed; after
        // that, events pass through untouched.
        if (!m_hints)
            return false;
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
            if (auto* w = qobject_cast<QWidget*>(watched))
                m_hints->requestFor(w);
        } else if (event->type() == QEvent::Hide) {
            m_hints->controlGone(watched);
        }
        return false;
    }

private:
    QPointer<Tooltips> m_hints;
};

} // namespace

// As a tool-tip window that shows without activating and lets the mouse through, the hint never
// takes focus or clicks from the control beneath it.
Tooltips::Tooltips(SystemMessages* messages)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_messages(messages)
{
    setObjectName(QStringLiteral("Tooltips"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);

    // Both controls stay hidden. txtTooltip keeps the text of the last request. chkMouseRelative
    // decides whether showHint offsets the hint from the pointer.
    txtTooltip = new QLineEdit(this);
    txtTooltip->setObjectName(QStringLiteral("txtTooltip"));
    txtTooltip->hide();
    chkMouseRelative = new QCheckBox(QStringLiteral("Help relative to mouse position"), this);
    chkMouseRelative->setObjectName(QStringLiteral("chkMouseRelative"));
    chkMouseRelative->setChecked(true);
    chkMouseRelative->hide();

    txtHelp = new QLabel(this);
    txtHelp->setObjectName(QStringLiteral("txtHelp"));
    // Plain text, so a hint's text is never read as markup.
    txtHelp->setTextFormat(Qt::PlainText);
    const DrawnPair ink = schemed(Qt::black, QColor(0xff, 0xff, 0xe1));
    txtHelp->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border: 1px solid %3; padding: 1px 3px; }")
                               .arg(ink.background.name(), ink.text.name(), schemedBorder(QColor(0x55, 0x55, 0x55)).name()));
    QFont f = txtHelp->font();
    f.setPointSizeF(13);
    txtHelp->setFont(f);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(txtHelp);

    // The intervals come from HoverHintLogic. Only apply() starts or stops these timers, and each
    // expiry is fed back into the logic.
    timShowHelp = new QTimer(this);
    timShowHelp->setSingleShot(true);
    timShowHelp->setInterval(HoverHintLogic::kShowDelayMs);
    timRecentHelp = new QTimer(this);
    timRecentHelp->setSingleShot(true);
    timRecentHelp->setInterval(HoverHintLogic::kRecentMs);
    tmrDestroy = new QTimer(this);
    tmrDestroy->setSingleShot(true);
    tmrDestroy->setInterval(HoverHintLogic::kDestroyMs);

    // The window under the pointer at the moment of expiry goes with the event, so the logic can
    // compare it with the window the request came from.
    connect(timShowHelp, &QTimer::timeout, this, [this] { apply(m_logic.showTimerFired(idOf(windowUnderPointer()))); });
    connect(timRecentHelp, &QTimer::timeout, this, [this] { apply(m_logic.recentTimerFired()); });
    // An exception from the logic here is logged through SysMsg when messages were given;
    // otherwise it is dropped.
    connect(tmrDestroy, &QTimer::timeout, this, [this] {
        try {
            apply(m_logic.destroyTimerFired());
        } catch (const std::exception& e) {
            if (m_messages)
                m_messages->SysMsg(std::string("Error in tmrDestroy_Timer : ") + e.what() + ",,", kLog);
        }
    });
}

Tooltips::~Tooltips()
{
    // The application-wide filter is only installed while m_filtering is set. qApp is checked
    // because the application object may already be gone when this window is destroyed.
    if (m_filtering && qApp)
        qApp->removeEventFilter(this);
}

QWidget* Tooltips::windowUnderPointer() const
{
    if (m_pointerWindow)
        return m_pointerWindow();
    return QApplication::widgetAt(QCursor::pos());
}

void Tooltips::request(const QString& text)
{
    // Only the left or right button counts as down; a middle button does not.
    const bool buttonDown = QGuiApplication::mouseButtons() & (Qt::LeftButton | Qt::RightButton);
    request(text, windowUnderPointer(), buttonDown);
}

void Tooltips::request(const QString& text, QWidget* window, bool mouseButtonDown)
{
    // A text request with no control behind it clears m_owner, so controlGone from any control
    // leaves this hint alone.
    if (taken(text, window, mouseButtonDown))
        m_owner = nullptr; // asked for by no known control
}

void Tooltips::requestFor(QWidget* control)
{
    if (!control)
        return;
    const bool buttonDown = QGuiApplication::mouseButtons() & (Qt::LeftButton | Qt::RightButton);
    // A control that never got setHoverHint gives an empty text here.
    if (taken(control->property(kHintProperty).toString(), windowUnderPointer(), buttonDown))
        m_owner = control;
}

bool Tooltips::taken(const QString& text, QWidget* window, bool mouseButtonDown)
{
    // With no window under the pointer, the logic is not asked and false is returned, so
    // requestFor leaves m_owner as it was.
    if (!window)
        return false;
    txtTooltip->setText(text);
    const HoverHintLogic::Actions a = m_logic.request(fromQString(text), idOf(window), mouseButtonDown);
    apply(a);
    return !a.ignored;
}

void Tooltips::controlGone(const QObject* control)
{
    // Only the control that owns the hint can cancel it.
    if (!control || control != m_owner)
        return;
    m_owner = nullptr;
    if (!m_logic.captured() && !m_logic.visible())
        return;
    // Runs the destroy-timer path at once, then stops the timer so it cannot fire again later.
    apply(m_logic.destroyTimerFired());
    tmrDestroy->stop();
}

void Tooltips::apply(const HoverHintLogic::Actions& a)
{
    if (a.ignored)
        return;
    // Watching the pointer stands in for capturing the mouse: clicks still reach the
    // control under the pointer, which is what the hint has to allow.
    if (a.capture && !m_filtering && qApp) {
        qApp->installEventFilter(this);
        m_filtering = true;
    }
    // Stops run before starts, so one set of Actions can restart a timer. Hiding runs before
    // showing, so hide together with showNow ends with the hint shown.
    if (a.release && m_filtering && qApp) {
        qApp->removeEventFilter(this);
        m_filtering = false;
    }
    if (a.stopShowTimer)
        timShowHelp->stop();
    if (a.stopRecentTimer)
        timRecentHelp->stop();
    if (a.startShowTimer)
        timShowHelp->start();
    if (a.startRecentTimer)
        timRecentHelp->start();
    if (a.startDestroyTimer)
        tmrDestroy->start();
    if (a.hide || a.close)
        hide();
    if (a.showNow)
        showHint();
}

void Tooltips::showHint()
{
    txtHelp->setText(toQString(m_logic.text()));
    const QFontMetrics metrics(txtHelp->font());
    const QSize text = metrics.size(Qt::TextSingleLine, txtHelp->text());
    // The window is the one-line text size plus fixed room for the label's padding and border. For
    // example, text of 200x16 gives a 214x21 window.
    resize(text.width() + 6 + 8, text.height() + 1 + 4);

    QPoint at = QCursor::pos();
    if (chkMouseRelative->isChecked())
        at += QPoint(12, 20);
    const QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    // A 1280x1024 area stands in when no screen contains the pointer.
    const QRect s = screen ? screen->geometry() : QRect(0, 0, 1280, 1024);
    // The hint is clamped inside the screen. For example, on a 1920-wide screen (right edge 1919)
    // with a 214-wide hint, a pointer at x 1850 gives 1862, which is clamped to 1705. std::max
    // keeps the upper bound at or above the lower one when the hint is wider than the screen.
    at.setX(std::clamp(at.x(), s.left(), std::max(s.left(), s.right() - width())));
    at.setY(std::clamp(at.y(), s.top(), std::max(s.top(), s.bottom() - height())));
    move(at);
    show();
    raise();
}

bool Tooltips::eventFilter(QObject* watched, QEvent* event)
{
    // This filter is installed on the whole application only while the logic has captured the
    // pointer. Moves report the window now under the pointer, and presses end the hint.
    switch (event->type()) {
    case QEvent::MouseMove:
        if (watched->isWidgetType())
            apply(m_logic.pointerMoved(idOf(windowUnderPointer())));
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (watched->isWidgetType())
            apply(m_logic.buttonPressed()); // the press goes on to its control
        break;
    default:
        break;
    }
    // False lets every event go on to its own target.
    return false;
}

void setHoverHint(QWidget* control, const QString& text, Tooltips* hints)
{
    if (!control)
        return;
    control->setProperty(kHintProperty, text);
    control->setMouseTracking(true);
    // The filter and the destroyed connection are added once per control, marked by this property.
    // Later calls only change the text, and the Tooltips given on the first call stays the one in
    // use.
    if (!control->property("hoverHintFilter").toBool()) {
        control->installEventFilter(new HoverHintFilter(control, hints));
        control->setProperty("hoverHintFilter", true);
        if (hints)
            QObject::connect(control, &QObject::destroyed, hints, [hints](QObject* gone) { hints->controlGone(gone); });
    }
}

} // namespace tutor::ui
