#pragma once

#include <string>

#include <QWidget>

class QLabel;
class QTableWidget;

namespace tutor {

class ReviewQueries;

} // namespace tutor

namespace tutor::ui {

// The progress screen's part on the spaced review: the client's items of the module due today,
// in practice, learned and stubborn, and the stubborn items listed for the therapist.
class ReviewPanel : public QWidget {
    Q_OBJECT
public:
    ReviewPanel(ReviewQueries& review, std::string clientNumber, int module, QWidget* parent = nullptr);

    // Reads the counts and the list again for `today` ("YYYY-MM-DD").
    void refresh(const std::string& today);

    QLabel* counts() const { return m_counts; }
    QTableWidget* stubbornTable() const { return m_table; }

private:
    ReviewQueries& m_review;
    std::string m_client;
    int m_module = 0;
    QLabel* m_counts = nullptr;
    QLabel* m_none = nullptr;
    QTableWidget* m_table = nullptr;
};

} // namespace tutor::ui
