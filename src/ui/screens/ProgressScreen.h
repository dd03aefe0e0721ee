#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QDialog>
#include <QPointF>

#include "history/ProgressPresenter.h"

class QComboBox;
class QLabel;
class QPrinter;
class QPushButton;
class QSplitter;
class QStackedWidget;
class QTableWidget;

QT_BEGIN_NAMESPACE
class QChart;
class QChartView;
class QXYSeries;
QT_END_NAMESPACE

namespace tutor {

class Clock;
class HistoryQueries;
class MessageBoxes;
class ReviewQueries;

} // namespace tutor

namespace tutor::ui {

class ReviewPanel;

// The selected client's progress over time: first-try correct and cue level per lesson,
// minutes per week against the weekly goal, and the items most often missed or cued, for
// every lesson or one module or lesson. It prints, and exports to PDF and CSV.
class ProgressScreen : public QDialog {
    Q_OBJECT
public:
    ProgressScreen(HistoryQueries& history, const std::string& clientNumber, const std::string& clientName, const Clock& clock,
                   MessageBoxes& boxes, QWidget* parent = nullptr);
    ~ProgressScreen() override;

    // Where an export goes: asks for a file name (empty: cancelled). Tests answer it.
    using ChooseFile = std::function<QString(const QString& caption, const QString& suggested, const QString& filter)>;
    void setChooseFile(ChooseFile choose) { m_chooseFile = std::move(choose); }

    // The charts and the table on pages, as printed and as exported to PDF.
    bool printTo(QPrinter& printer);
    bool exportPdf(const QString& path);

    // The words of the lesson point of `series` nearest to `at` (a place in the series' values),
    // as its tooltip shows them; empty for a series without lesson points.
    static QString tipNear(QXYSeries* series, const QPointF& at);

    QComboBox* moduleBox() const { return m_module; }
    QComboBox* lessonBox() const { return m_lesson; }
    QChart* firstTryChart() const;
    QChart* cueChart() const;
    QChart* weeksChart() const;
    QChartView* firstTryView() const { return m_firstTryView; }
    QChartView* errorKindsView() const { return m_errorKindsView; }
    QTableWidget* table() const { return m_table; }
    QLabel* emptyText() const { return m_empty; }
    QLabel* summary() const { return m_summary; }
    QLabel* status() const { return m_status; }
    bool showsCharts() const;
    QPushButton* printButton() const { return m_print; }
    QPushButton* pdfButton() const { return m_pdf; }
    QPushButton* csvButton() const { return m_csv; }
    QPushButton* goalButton() const { return m_goal; }
    QPushButton* deleteButton() const { return m_delete; }
    QPushButton* closeButton() const { return m_close; }
    // Adds the spaced review's counts and stubborn items of `module` above the buttons.
    void showReview(ReviewQueries& review, int module);
    ReviewPanel* reviewPanel() const { return m_reviewPanel; }

signals:
    // The weekly goal was changed, or a session deleted: the main menu's line says it again.
    void weeklyGoalChanged();

private:
    void buildScreen();
    void moduleChosen();
    void refresh();
    void drawFirstTry(const ProgressCharts& charts);
    void drawCueLevel(const ProgressCharts& charts);
    void drawWeeks(const ProgressCharts& charts);
    void drawErrorKinds();
    void fillTable();
    void print();
    void exportPdfChosen();
    void exportCsvChosen();
    void askWeeklyGoal();
    void deleteSessionChosen();
    void fillModules();
    HistoryFilter currentFilter() const;
    QString suggestedFile(const QString& extension) const;

    ProgressPresenter m_presenter;
    const Clock& m_clock;
    MessageBoxes& m_boxes;
    ChooseFile m_chooseFile;
    QString m_clientName;

    QLabel* m_title = nullptr;
    QLabel* m_summary = nullptr;
    QLabel* m_status = nullptr;
    QComboBox* m_module = nullptr;
    QComboBox* m_lesson = nullptr;
    QStackedWidget* m_pages = nullptr;
    QLabel* m_empty = nullptr;
    QChartView* m_firstTryView = nullptr;
    QChartView* m_cueView = nullptr;
    QChartView* m_weeksView = nullptr;
    QChartView* m_errorKindsView = nullptr; // wrong typed answers by kind, per week
    QLabel* m_tableHeading = nullptr;
    QTableWidget* m_table = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_pdf = nullptr;
    QPushButton* m_csv = nullptr;
    QPushButton* m_goal = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_close = nullptr;
    bool m_filling = false;
    bool m_built = false;
    ReviewPanel* m_reviewPanel = nullptr;
    std::string m_clientNumber;
};

} // namespace tutor::ui
