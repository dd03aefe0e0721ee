/*
 * A "My lessons" list for one module: the client's made lessons that play in that module, shown as
 * radio buttons in a two-column grid and hidden while the list is empty. refresh rebuilds the
 * buttons, joining them to a button group the caller may share with the menu's own lessons. Button
 * i stands for lesson i, which is how chosen finds the lesson checked. Checking a button emits
 * lessonSelected; Enter, Return or a double-click on it emits startAsked.
 */
#include "ui/screens/MyLessons.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/platform/TextCodec.h"

namespace tutor::ui {

namespace {

// Two columns, as the module's own lessons; a longer list goes on down.
constexpr int kColumns = 2;

} // namespace

MyLessons::MyLessons(int module, QWidget* parent)
    : QWidget(parent)
    , m_module(module)
{
    setObjectName("MyLessons");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    m_heading = new QLabel("My lessons", this);
    m_heading->setObjectName("lblMyLessons");
    m_heading->setStyleSheet("QLabel { font-weight: bold; text-decoration: underline; }");
    column->addWidget(m_heading);
    auto* box = new QWidget(this);
    m_grid = new QGridLayout(box);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setHorizontalSpacing(40);
    m_grid->setVerticalSpacing(6);
    column->addWidget(box);
    hide();
}

void MyLessons::refresh(const std::string& clientsFolder, const std::string& clientNumber, QButtonGroup* group)
{
    // Old buttons leave the shared group before they go; deleteLater puts off their deletion until
    // control returns to the event loop.
    for (QRadioButton* b : m_buttons) {
        if (group)
            group->removeButton(b);
        b->deleteLater();
    }
    m_buttons.clear();
    m_lessons.clear();
    // With no clients folder or no client number the list stays empty, which hides the widget
    // below.
    if (!clientsFolder.empty() && !clientNumber.empty())
        m_lessons = lessonsPlayedIn(listClientLessons(clientsFolder, clientNumber), m_module);
    for (std::size_t i = 0; i < m_lessons.size(); ++i) {
        const MadeLessonEntry& entry = m_lessons[i];
        auto* button = new QRadioButton(toQString(entry.title), m_grid->parentWidget());
        // Names count from 1: MyLesson_1, MyLesson_2, and so on.
        button->setObjectName(QString("MyLesson_%1").arg(i + 1));
        button->setAccessibleName(QString("My lesson: %1").arg(toQString(entry.title)));
        button->setFont(font());
        button->installEventFilter(this);
        // With id -1 the group gives the button an automatic id.
        if (group)
            group->addButton(button, -1);
        // Toggled, not clicked: the arrow keys move the choice between the menu's lessons too.
        connect(button, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                emit lessonSelected();
        });
        // Example: lesson 3 (counting from 0) goes to row 1, column 1, and lesson 4 to row 2,
        // column 0.
        m_grid->addWidget(button, static_cast<int>(i) / kColumns, static_cast<int>(i) % kColumns);
        m_buttons.push_back(button);
    }
    setVisible(!m_lessons.empty());
}

std::optional<LessonInfo> MyLessons::chosen() const
{
    // Built in the same loop, m_buttons[i] and m_lessons[i] stand for the same lesson. With no
    // button checked the result is empty.
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i]->isChecked())
            return madeLessonInfo(m_lessons[i]);
    return std::nullopt;
}

bool MyLessons::eventFilter(QObject* watched, QEvent* event)
{
    auto* button = qobject_cast<QRadioButton*>(watched);
    if (button && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // The key is consumed so that Enter checks the lesson and asks to start it, rather than
        // reaching any other handler.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            button->setChecked(true);
            emit startAsked();
            return true;
        }
    }
    if (button && event->type() == QEvent::MouseButtonDblClick) {
        button->setChecked(true);
        emit startAsked();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tutor::ui
