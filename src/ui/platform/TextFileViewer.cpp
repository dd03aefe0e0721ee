#include "ui/platform/TextFileViewer.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QUrl>
#include <QVBoxLayout>

#include "ui/platform/TextCodec.h"

namespace tutor::ui {

namespace {
// Logs and records stay small; a runaway file is shown from its end.
constexpr qint64 kMaxShownBytes = 4 * 1024 * 1024;
} // namespace

TextFileViewer::TextFileViewer(const QString& path, const QString& title, QWidget* parent)
    : QDialog(parent)
    , m_path(path)
{
    setWindowTitle(title);
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(900, 640);

    m_text = new QPlainTextEdit(this);
    m_text->setReadOnly(true);
    m_text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_text->setAccessibleName(tr("File contents"));
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setStyleHint(QFont::Monospace);
    mono.setPointSize(13);
    m_text->setFont(mono);

    auto* openButton = new QPushButton(tr("Open in &Editor"), this);
    openButton->setAccessibleName(tr("Open the file in the desktop's text editor"));
    auto* closeButton = new QPushButton(tr("&Close"), this);
    closeButton->setDefault(true);
    for (auto* b : {openButton, closeButton})
        b->setMinimumSize(160, 48);

    connect(openButton, &QPushButton::clicked, this,
            [this] { QDesktopServices::openUrl(QUrl::fromLocalFile(m_path)); });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(openButton);
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addLayout(buttons);

    reload();
    closeButton->setFocus();
}

void TextFileViewer::reload()
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_text->setPlainText(tr("The file %1 cannot be read.").arg(m_path));
        return;
    }
    if (file.size() > kMaxShownBytes)
        file.seek(file.size() - kMaxShownBytes);
    const QByteArray bytes = file.readAll();
    m_text->setPlainText(toQString(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()))));
    m_text->moveCursor(QTextCursor::End);
    m_text->verticalScrollBar()->setValue(m_text->verticalScrollBar()->maximum());
}

bool TextFileViewer::showFile(const QString& path, const QString& title, QWidget* parent)
{
    if (!QFileInfo::exists(path))
        return false;
    TextFileViewer viewer(path, title, parent);
    viewer.exec();
    return true;
}

} // namespace tutor::ui
