#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QWidget>

#include "catalogue/LessonInfo.h"
#include "maker/ClientLessons.h"

class QButtonGroup;
class QGridLayout;
class QLabel;
class QRadioButton;

namespace tutor::ui {

// "My lessons" on the main menu: the lessons made for the selected client that this module
// plays, one radio button each, in the menu's own button group so that one lesson of either
// kind is chosen at a time. Hidden when the client has none.
class MyLessons : public QWidget {
    Q_OBJECT
public:
    MyLessons(int module, QWidget* parent = nullptr);

    // Lists the client's lessons again (after a change of client or in the lesson maker).
    // group: the menu's lesson buttons, shared so that the choice is one.
    void refresh(const std::string& clientsFolder, const std::string& clientNumber, QButtonGroup* group);
    // The lesson shown selected, as the exercise screen starts it; none when no made lesson is.
    std::optional<LessonInfo> chosen() const;
    const std::vector<MadeLessonEntry>& lessons() const { return m_lessons; }
    const std::vector<QRadioButton*>& buttons() const { return m_buttons; }
    QLabel* heading() const { return m_heading; }

signals:
    // A made lesson was selected by the user.
    void lessonSelected();
    // Enter or a double click on a made lesson.
    void startAsked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_module;
    QLabel* m_heading = nullptr;
    QGridLayout* m_grid = nullptr;
    std::vector<MadeLessonEntry> m_lessons;
    std::vector<QRadioButton*> m_buttons;
};

} // namespace tutor::ui
