#pragma once

#include <QDialog>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "ui/platform/ElidedLabel.h"

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPrinter;
class QPushButton;

namespace tutor {
class Clients;
class ProgressRecord;
class Clock;
class StatisticsPresenter;
struct LessonResults;
} // namespace tutor

namespace tutor::ui {

class StatisticsBarGraph;

// The lesson results: rows, bar graph, totals, the therapist's comments, and Save, History,
// Print and Close. Shown without blocking the exercise screen.
class Statistics : public QDialog {
    Q_OBJECT
public:
    Statistics(StatisticsPresenter& presenter, Clients& clients, const Clock& clock, QWidget* parent = nullptr);

    // How History asks for a client when none is set, and how it shows a record; the
    // in-program viewer by default.
    void setSelectClient(std::function<void()> selectClient) { m_selectClient = std::move(selectClient); }
    void setShowFile(std::function<void(const std::string&)> showFile) { m_showFile = std::move(showFile); }

    // Fills the screen from the lesson's results and shows it; false (after the "No
    // statistics yet" message) when nothing was answered.
    bool ShowLessonResults(const LessonResults& results);

    // Prints the statistics on an already set-up printer; false when it could not.
    bool printStatistics(QPrinter& printer);

    QLabel* label1(int row) const { return m_label1.at(static_cast<std::size_t>(row)); }
    QLabel* lblStatistic(int row) const { return m_lblStatistic.at(static_cast<std::size_t>(row)); }
    StatisticsBarGraph* imgBarGraph(int row) const { return m_bars.at(static_cast<std::size_t>(row)); }
    QLabel* label2() const { return m_label2; }
    QLabel* label3() const { return m_label3; }
    QLabel* label6() const { return m_label6; }
    QLabel* lblTotalPercent() const { return m_lblTotalPercent; }
    QLabel* lblStatsPrinted() const { return m_lblStatsPrinted; }
    QPlainTextEdit* txtComments() const { return m_txtComments; }
    QPushButton* toolBarButton(int index) const; // 0 Close, 2 Save, 3 History
    QPushButton* command3D1() const { return m_print; }
    // The typed answers judged wrong, a line each, under their kinds counted.
    QLabel* lblTypedErrors() const { return m_lblTypedErrors; }
    QListWidget* lstTypedErrors() const { return m_lstTypedErrors; }

    // The figures in reading order, each row's and then the total.
    std::vector<QLabel*> figures() const;

protected:
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Close, Escape and the close box: hides the screen unless the user keeps it to save.
    bool requestClose();
    void fill();
    void save(bool thenHistory);
    void print();

    StatisticsPresenter& m_presenter;
    Clients& m_clients;
    const Clock& m_clock;
    std::function<void()> m_selectClient;
    std::function<void(const std::string&)> m_showFile;

    std::array<QLabel*, 10> m_label1{};
    std::array<QLabel*, 10> m_lblStatistic{};
    std::array<StatisticsBarGraph*, 4> m_bars{};
    ElidedLabel* m_label2 = nullptr; // the title, with the client's name: elided when long
    QLabel* m_label3 = nullptr;
    QLabel* m_label6 = nullptr;
    QLabel* m_lblDate = nullptr;
    QLabel* m_lblTotalPercent = nullptr;
    QLabel* m_lblStatsPrinted = nullptr;
    QLabel* m_lblTypedErrors = nullptr;
    QListWidget* m_lstTypedErrors = nullptr;
    QPlainTextEdit* m_txtComments = nullptr;
    QPushButton* m_close = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_history = nullptr;
    QPushButton* m_print = nullptr;
};

// The selected client's progress record in the in-program viewer, scrolled to the newest
// lesson (after asking for a client when none is set). For the main menu's
// "Show progress data" entry.
void ShowProgressData(ProgressRecord& record, Clients& clients, QWidget* parent = nullptr);

} // namespace tutor::ui
