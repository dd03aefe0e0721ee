/*
 * Builds the about dialog from an AboutInfo. It holds the title, the version, a support note with
 * a button that closes the dialog before opening the Support page, a grid of file locations, the
 * credits in a scroll area, and Print and OK buttons. The constructor fixes the dialog's height so
 * the wrapped credits show in full. When the screen is too short, the credits area shrinks, down
 * to kMinCreditsHeight, and scrolls. print() sends a picture of the dialog to a chosen printer.
 */
#include "ui/dialogs/fAbout.h"

#include <algorithm>

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include "ui/dialogs/Tooltips.h"

namespace tutor::ui {

namespace {

// The credits file is wrapped by hand; the label wraps to its own width instead.
QString asParagraphs(QString text)
{
    // Paragraphs are split at blank lines, which may hold spaces or tabs, and each one is
    // collapsed onto a single line. For example, "a\nb\n\n  \nc" becomes "a b\n\nc".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList paragraphs = text.split(QRegularExpression(QStringLiteral("\n[ \t]*\n")), Qt::SkipEmptyParts);
    for (QString& p : paragraphs)
        p = p.simplified();
    return paragraphs.join(QStringLiteral("\n\n"));
}

} // namespace

fAbout::fAbout(const AboutInfo& info, Tooltips* hints, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("fAbout"));
    setWindowTitle(QStringLiteral("About ") + info.productTitle);

    auto* title = new QLabel(info.productTitle, this);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont tf = title->font();
    tf.setPointSizeF(18);
    tf.setBold(true);
    title->setFont(tf);

    // For example, 3, 7 and 120 give "Version 3.7  (120)".
    lblVersion = new QLabel(QStringLiteral("Version %1.%2  (%3)").arg(info.versionMajor).arg(info.versionMinor).arg(info.revision),
                            this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));

    // No helpline stands behind this program: the Support page says what to check and what to
    // collect before asking someone for help.
    lblSupport = new QLabel(
        QStringLiteral("For help with this program, or when something goes wrong (no sound, a message you do "
                       "not understand), see the Support page of this program's help. It says what to check, "
                       "where the log is, and what to collect before asking a colleague for help."),
        this);
    lblSupport->setObjectName(QStringLiteral("lblSupport"));
    lblSupport->setWordWrap(true);
    cmdSupport = new QPushButton(QStringLiteral("&Support..."), this);
    cmdSupport->setObjectName(QStringLiteral("cmdSupport"));
    cmdSupport->setAutoDefault(false);
    // With no openSupport callback the button is greyed out. The lambda below still checks for the
    // callback before calling it.
    cmdSupport->setEnabled(static_cast<bool>(info.openSupport));
    if (hints)
        setHoverHint(cmdSupport, QStringLiteral("Open the Support page in the help window"), hints);
    // The callback is copied into the lambda, so a click still works after the caller's AboutInfo
    // is gone.
    const std::function<void()> openSupport = info.openSupport;
    connect(cmdSupport, &QPushButton::clicked, this, [this, openSupport] {
        // A modal about screen would block the help window: close first, then open the page.
        accept();
        if (openSupport)
            openSupport();
    });
    auto* supportRow = new QHBoxLayout;
    supportRow->addWidget(cmdSupport);
    supportRow->addStretch(1);

    auto* places = new QGridLayout;
    int row = 0;
    // Each row gets a caption and a selectable, wrapping value, and both are hidden when the value
    // is empty. The row count still goes up, so the rows stay in the order they were added.
    auto addPlace = [&](const QString& caption, const QString& value, const QString& name) {
        auto* l = new QLabel(caption, this);
        auto* v = new QLabel(value, this);
        v->setObjectName(name);
        v->setTextInteractionFlags(Qt::TextSelectableByMouse);
        v->setWordWrap(true);
        places->addWidget(l, row, 0, Qt::AlignTop);
        places->addWidget(v, row, 1);
        l->setVisible(!value.isEmpty());
        v->setVisible(!value.isEmpty());
        ++row;
        return v;
    };
    lblSettingsFolder = addPlace(QStringLiteral("Settings folder:"), info.settingsFolder, QStringLiteral("lblSettingsFolder"));
    lblLogFile = addPlace(QStringLiteral("Log file:"), info.logFile, QStringLiteral("lblLogFile"));
    lblCarvettaIni = addPlace(QStringLiteral("Shared settings file:"), info.sharedSettingsFile,
                              QStringLiteral("lblCarvettaIni"));
    lblClientsFolder = addPlace(QStringLiteral("Clients folder:"), info.clientsFolder, QStringLiteral("lblClientsFolder"));
    lblLessonFolder = addPlace(QStringLiteral("Lesson folder:"), info.lessonFolder, QStringLiteral("lblLessonFolder"));
    places->setColumnStretch(1, 1);
    if (hints)
        setHoverHint(lblCarvettaIni, QStringLiteral("Location of the Carvetta.ini file"), hints);

    lblCredits = new QLabel(asParagraphs(info.credits), this);
    lblCredits->setObjectName(QStringLiteral("lblCredits"));
    lblCredits->setWordWrap(true);
    lblCredits->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // With no credits, both the label and its scroll area are hidden, and the height worked out
    // below leaves them out.
    lblCredits->setVisible(!info.credits.isEmpty());

    cmdPrint = new QPushButton(QStringLiteral("&Print"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdPrint->setAutoDefault(false);
    Command1 = new QPushButton(QStringLiteral("&OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    // OK is the default button, so Enter accepts the dialog from anywhere; both other buttons have
    // auto-default turned off.
    Command1->setDefault(true);
    connect(cmdPrint, &QPushButton::clicked, this, &fAbout::print);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdPrint);
    buttons->addWidget(Command1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(10);
    layout->addWidget(title);
    layout->addWidget(lblVersion);
    layout->addWidget(lblSupport);
    layout->addLayout(supportRow);
    layout->addWidget(line);
    layout->addLayout(places);
    // The credits scroll when the screen is too low for all of them (a laptop at 1366x768), so
    // the buttons always stay on it.
    m_creditsArea = new QScrollArea(this);
    m_creditsArea->setObjectName(QStringLiteral("scrCredits"));
    m_creditsArea->setFrameShape(QFrame::NoFrame);
    m_creditsArea->setWidgetResizable(true);
    m_creditsArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_creditsArea->setWidget(lblCredits);
    m_creditsArea->setVisible(!info.credits.isEmpty());
    m_creditsArea->setAccessibleName(QStringLiteral("Artwork and speech credits"));
    // A stretch factor of 1 gives any extra height to the credits.
    layout->addWidget(m_creditsArea, 1);
    layout->addStretch(0);
    layout->addLayout(buttons);

    QFont f = font();
    f.setPointSizeF(11);
    setFont(f);
    title->setFont(tf);
    // Wrapped labels: size the screen for its width, so the last lines of the credits (the
    // voice's licence) are not cut off, unless the screen is too low: then the credits scroll.
    constexpr int kWidth = 660;
    setMinimumWidth(kWidth);
    // With the 24-pixel side margins, the credits wrap at 660 - 24 - 24 = 612 pixels. Their height
    // at that width becomes the area's minimum, so all of them fit without scrolling.
    const int creditsWidth = kWidth - layout->contentsMargins().left() - layout->contentsMargins().right();
    const int creditsHeight = info.credits.isEmpty() ? 0 : lblCredits->heightForWidth(creditsWidth);
    m_creditsArea->setMinimumHeight(creditsHeight);
    layout->activate();
    // The taller of the size hint and the layout's height at 660 pixels wide is used.
    int height = std::max(sizeHint().height(), layout->totalHeightForWidth(kWidth));
    // The parent's screen is measured when there is a parent; otherwise the dialog's own.
    const QScreen* display = parent ? parent->screen() : screen();
    if (display) {
        const int room = display->availableGeometry().height() - 60; // the frame's title bar
        if (height > room) {
            // Only the credits give up height. For example, with 728 pixels available, room is
            // 668. A 900-pixel dialog with 500 pixels of credits cuts the credits to max(120, 500
            // - 232) = 268 and the dialog to 668. With only 200 pixels of credits, the floor of
            // 120 leaves the dialog at 820.
            const int creditsRoom = std::max(kMinCreditsHeight, creditsHeight - (height - room));
            m_creditsArea->setMinimumHeight(creditsRoom);
            height -= creditsHeight - creditsRoom;
        }
    }
    // The worked-out height is also the minimum, so the user cannot shrink the dialog to hide the
    // buttons.
    setMinimumHeight(height);
    resize(kWidth, height);
    Command1->setFocus();
}

void fAbout::print()
{
    QPrinter printer(QPrinter::HighResolution);
    // Cancelling the print dialog, or a printer that fails to start painting, ends printing with
    // nothing sent.
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    // The printout is a screenshot of the dialog as it looks now, scrolled credits included.
    const QPixmap picture = grab();
    const QRect page = painter.viewport();
    QSize size = picture.size();
    // The picture is fitted into the page width and half the page height, keeping its shape. For
    // example, a 660x820 picture on a 4800x6600 page is limited by the 3300 height and comes out
    // at about 2656x3300.
    size.scale(page.width(), page.height() / 2, Qt::KeepAspectRatio);
    painter.drawPixmap(QRect(page.topLeft(), size), picture);
    painter.end();
}

} // namespace tutor::ui
