#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace tutor::ui {

// A read-only view of a text file (the log, a progress record), scrolled to its end so the
// newest entries show first, with a button that opens the file in the desktop's editor.
class TextFileViewer : public QDialog {
    Q_OBJECT
public:
    TextFileViewer(const QString& path, const QString& title, QWidget* parent = nullptr);

    // Opens a viewer on the file when it exists; returns false otherwise.
    static bool showFile(const QString& path, const QString& title, QWidget* parent = nullptr);

    QPlainTextEdit* textView() const { return m_text; }

private:
    void reload();

    QString m_path;
    QPlainTextEdit* m_text = nullptr;
};

} // namespace tutor::ui
