#include "ui/screens/ChoiceLabel.h"

#include <vector>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

namespace tutor::ui {

namespace {

// Where the pointer was last seen moving over any choice, in screen coordinates. A press there
// is a pointer that has rested since: it may rest on a choice that came up under it with the
// next exercise, and that choice never heard it arrive.
QPointF g_lastMove(-1e9, -1e9);

} // namespace

ChoiceLabel::ChoiceLabel(int index, QWidget* parent)
    : QLabel(parent)
    , m_index(index)
{
    setMouseTracking(true);
    setWordWrap(true);
    setAlignment(Qt::AlignCenter);
    setAutoFillBackground(true);
    setCursor(Qt::PointingHandCursor);
}

void ChoiceLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // A click chooses the choice under the pointer: one the pointer rests on without having
        // moved onto it is pointed at first, as a move onto it would have.
        if (event->globalPosition() == g_lastMove)
            emit hovered(m_index);
        emit clicked(m_index);
    } else if (event->button() == Qt::RightButton)
        emit speakRequested(m_index);
}

void ChoiceLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit doubleClicked(m_index);
}

void ChoiceLabel::mouseMoveEvent(QMouseEvent* event)
{
    g_lastMove = event->globalPosition();
    const QPoint pos = event->position().toPoint();
    if (pos == m_lastPos)
        return;
    m_lastPos = pos;
    emit hovered(m_index);
}

// ---------------------------------------------------------------------------------------
// The choices as readers see them

namespace {

class ChoiceListAccessible;

// One shown choice. It has no widget of its own in the tree: the list answers for it, as an
// item view answers for its rows.
class ChoiceItemAccessible : public QAccessibleInterface {
public:
    ChoiceItemAccessible(const ChoiceListAccessible* list, int index)
        : m_list(list)
        , m_index(index)
    {
    }
    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override;

private:
    ChoiceList* list() const;
    const ChoiceListAccessible* m_list;
    int m_index;
};

class ChoiceListAccessible : public QAccessibleWidget {
public:
    explicit ChoiceListAccessible(ChoiceList* list)
        : QAccessibleWidget(list, QAccessible::List)
    {
    }
    ~ChoiceListAccessible() override
    {
        for (QAccessible::Id id : m_items)
            if (id)
                QAccessible::deleteAccessibleInterface(id);
    }
    // A choice with new text is a new item: a reader that was on the old one at that place
    // speaks the new one when the highlight comes to it, as it would not for an item it is on.
    void renew(int index)
    {
        QAccessible::Id& id = m_items[static_cast<std::size_t>(index)];
        if (id)
            QAccessible::deleteAccessibleInterface(id);
        id = 0;
    }
    ChoiceList* choices() const { return static_cast<ChoiceList*>(widget()); }
    int childCount() const override { return choices()->shownCount(); }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        QAccessible::Id& id = m_items[static_cast<std::size_t>(index)];
        if (!id) {
            auto* item = new ChoiceItemAccessible(this, index);
            QAccessible::registerAccessibleInterface(item);
            id = QAccessible::uniqueId(item);
        }
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface* item) const override
    {
        for (int i = 0; i < childCount(); ++i)
            if (m_items[static_cast<std::size_t>(i)] && QAccessible::accessibleInterface(m_items[static_cast<std::size_t>(i)]) == item)
                return i;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface* item = child(i); item && item->rect().contains(x, y))
                return item;
        return nullptr;
    }
    // Where the choices are, not the one-pixel stand-in: a reader's review finds them there.
    QRect rect() const override
    {
        QRect all;
        for (int i = 0; i < childCount(); ++i)
            all |= child(i)->rect();
        return all.isEmpty() ? QAccessibleWidget::rect() : all;
    }

private:
    mutable std::array<QAccessible::Id, 4> m_items{};
};

bool ChoiceItemAccessible::isValid() const
{
    return m_list->isValid() && m_index < m_list->childCount();
}

QWindow* ChoiceItemAccessible::window() const
{
    return m_list->window();
}

QAccessibleInterface* ChoiceItemAccessible::parent() const
{
    return const_cast<ChoiceListAccessible*>(m_list);
}

ChoiceList* ChoiceItemAccessible::list() const
{
    return m_list->choices();
}

QString ChoiceItemAccessible::text(QAccessible::Text t) const
{
    const ChoiceLabel* label = list()->choice(m_index);
    if (!label)
        return {};
    switch (t) {
    case QAccessible::Name:
        return label->text();
    case QAccessible::Description:
        // Where it is: readers speak it after the choice.
        return QString("%1 of %2").arg(m_index + 1).arg(list()->shownCount());
    default:
        return {};
    }
}

QRect ChoiceItemAccessible::rect() const
{
    const ChoiceLabel* label = list()->choice(m_index);
    if (!label || !label->isVisible())
        return {};
    return QRect(label->mapToGlobal(QPoint(0, 0)), label->size());
}

QAccessible::State ChoiceItemAccessible::state() const
{
    QAccessible::State s;
    const ChoiceList* choices = list();
    s.focusable = true;
    s.selectable = true;
    s.selected = choices->current() == m_index;
    s.focused = s.selected && choices->hasFocus();
    const ChoiceLabel* label = choices->choice(m_index);
    s.invisible = !label || !label->isVisible();
    return s;
}

QAccessibleInterface* choiceListFactory(const QString&, QObject* object)
{
    if (auto* list = qobject_cast<ChoiceList*>(object))
        return new ChoiceListAccessible(list);
    return nullptr;
}

QAccessible::State selectedState()
{
    QAccessible::State s;
    s.selected = true;
    return s;
}

} // namespace

ChoiceList::ChoiceList(const std::array<ChoiceLabel*, 4>& choices, QWidget* parent)
    : QWidget(parent)
    , m_choices(choices)
{
    static const bool installed = [] {
        QAccessible::installFactory(choiceListFactory);
        return true;
    }();
    (void)installed;
}

ChoiceLabel* ChoiceList::choice(int index) const
{
    return index >= 0 && index < 4 ? m_choices[static_cast<std::size_t>(index)] : nullptr;
}

int ChoiceList::shownCount() const
{
    int n = 0;
    while (n < 4 && m_choices[static_cast<std::size_t>(n)] && !m_choices[static_cast<std::size_t>(n)]->isHidden())
        ++n;
    return n;
}

void ChoiceList::setCurrent(int index)
{
    if (index < -1 || index >= 4)
        index = -1;
    const int old = m_current;
    m_current = index;
    if (!QAccessible::isActive())
        return;
    if (old != index && old >= 0 && old < shownCount()) {
        QAccessibleStateChangeEvent left(this, selectedState());
        left.setChild(old);
        QAccessible::updateAccessibility(&left);
    }
    if (index < 0 || index >= shownCount())
        return;
    QAccessibleStateChangeEvent reached(this, selectedState());
    reached.setChild(index);
    QAccessible::updateAccessibility(&reached);
    tellFocus();
}

void ChoiceList::choiceChanged(int index)
{
    if (index < 0 || index >= 4)
        return;
    if (auto* face = dynamic_cast<ChoiceListAccessible*>(QAccessible::queryAccessibleInterface(this)))
        face->renew(index);
    if (!QAccessible::isActive() || index >= shownCount())
        return;
    QAccessibleEvent named(this, QAccessible::NameChanged);
    named.setChild(index);
    QAccessible::updateAccessibility(&named);
    QAccessibleEvent placed(this, QAccessible::DescriptionChanged);
    placed.setChild(index);
    QAccessible::updateAccessibility(&placed);
}

void ChoiceList::tellFocus()
{
    if (!hasFocus() || m_current < 0 || m_current >= shownCount())
        return;
    QAccessibleEvent focus(this, QAccessible::Focus);
    focus.setChild(m_current);
    QAccessible::updateAccessibility(&focus);
}

void ChoiceList::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // The list is announced as it takes the focus (after this); then the choice it is on.
    if (m_current >= 0 && QAccessible::isActive())
        QTimer::singleShot(0, this, [this] { tellFocus(); });
}

} // namespace tutor::ui
