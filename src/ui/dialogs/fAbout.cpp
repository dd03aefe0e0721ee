#include "ui/dialogs/fAbout.h"

#include <QDesktopServices>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/dialogs/Tooltips.h"

namespace tutor {

bool fAbout::isOpenableAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
                             scheme == QLatin1String("mailto"));
}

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

    lblVersion = new QLabel(QStringLiteral("Version %1.%2  (%3)").arg(info.versionMajor).arg(info.versionMinor).arg(info.revision),
                            this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));

    auto* support = new QLabel(
        QStringLiteral("For help with this program, questions about lessons, or to tell us about a problem, "
                       "please get in touch. When you write, say which version you use (above) and what you "
                       "were doing when the problem appeared."),
        this);
    support->setObjectName(QStringLiteral("lblSupport"));
    support->setWordWrap(true);

    auto* contacts = new QGridLayout;
    int row = 0;
    auto addLine = [&](const QString& label, const QString& value) {
        if (value.isEmpty())
            return;
        auto* l = new QLabel(label, this);
        auto* v = new QLabel(value, this);
        v->setTextInteractionFlags(Qt::TextSelectableByMouse);
        v->setWordWrap(true);
        contacts->addWidget(l, row, 0, Qt::AlignTop);
        contacts->addWidget(v, row, 1);
        ++row;
    };
    addLine(QStringLiteral("Electronic Mail (E-Mail) : "), info.email);
    addLine(QStringLiteral("Phone: "), info.phone);
    addLine(QStringLiteral("Mailing Address: "), info.address);

    Label4 = new QLabel(this);
    Label4->setObjectName(QStringLiteral("Label4"));
    const QUrl web = QUrl::fromUserInput(info.web);
    if (!info.web.isEmpty() && isOpenableAddress(web)) {
        Label4->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(web.toString().toHtmlEscaped(), info.web.toHtmlEscaped()));
        Label4->setTextFormat(Qt::RichText);
        Label4->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
        connect(Label4, &QLabel::linkActivated, this, [](const QString& link) {
            const QUrl url(link);
            if (isOpenableAddress(url))
                QDesktopServices::openUrl(url);
        });
    } else {
        Label4->setText(info.web.toHtmlEscaped());
    }

    auto* distributors = new QHBoxLayout;
    for (const AboutInfo::Contact& c : info.distributors) {
        auto* b = new QPushButton(c.caption, this);
        b->setObjectName(QStringLiteral("cmdDistributor%1").arg(cmdDistributor.size()));
        b->setAutoDefault(false);
        const QUrl address = c.address;
        b->setEnabled(isOpenableAddress(address));
        connect(b, &QPushButton::clicked, this, [address] {
            if (isOpenableAddress(address))
                QDesktopServices::openUrl(address);
        });
        if (hints)
            setHoverHint(b, QStringLiteral("Click to view distributor's contact information"), hints);
        distributors->addWidget(b);
        cmdDistributor.push_back(b);
    }
    distributors->addStretch(1);

    auto* iniCaption = new QLabel(QStringLiteral("Shared settings file:"), this);
    lblCarvettaIni = new QLabel(info.sharedSettingsFile, this);
    lblCarvettaIni->setObjectName(QStringLiteral("lblCarvettaIni"));
    lblCarvettaIni->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblCarvettaIni->setWordWrap(true);
    if (hints)
        setHoverHint(lblCarvettaIni, QStringLiteral("Location of the Carvetta.ini file"), hints);

    cmdPrint = new QPushButton(QStringLiteral("&Print"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdPrint->setAutoDefault(false);
    Command1 = new QPushButton(QStringLiteral("&OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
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
    layout->addWidget(support);
    layout->addLayout(contacts);
    layout->addWidget(Label4);
    layout->addLayout(distributors);
    layout->addWidget(line);
    layout->addWidget(iniCaption);
    layout->addWidget(lblCarvettaIni);
    layout->addStretch(1);
    layout->addLayout(buttons);

    QFont f = font();
    f.setPointSizeF(11);
    setFont(f);
    title->setFont(tf);
    setMinimumWidth(560);
    Command1->setFocus();
}

void fAbout::print()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    const QPixmap picture = grab();
    const QRect page = painter.viewport();
    QSize size = picture.size();
    size.scale(page.width(), page.height() / 2, Qt::KeepAspectRatio);
    painter.drawPixmap(QRect(page.topLeft(), size), picture);
    painter.end();
}

} // namespace tutor
