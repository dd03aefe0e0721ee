/*
 * A dialog where the selected client's own lessons are made, edited, saved, deleted, exported and
 * imported. The lesson being edited lives in m_lesson. The table, title and kind widgets write
 * into it through their signals, and showLesson/showItemRow write it back to the widgets, with
 * m_drawing set so that those signals are ignored meanwhile. Pictures and recordings are converted
 * in a temporary directory and then copied into the lesson's folder. The folder is created on
 * first use and marked new until the first save. A new folder is deleted when the dialog moves to
 * another lesson, closes or is destroyed. Each action that leaves the lesson asks settleChanges
 * first.
 */
#include "ui/screens/LessonMaker.h"

#include <QAudioBuffer>
#include <QAudioDecoder>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "app/AppState.h"
#include "app/MessageBoxes.h"
#include "app/SystemMessages.h"
#include "base/RandomNumbers.h"
#include "content/Cipher.h"
#include "maker/LessonZip.h"
#include "sound/WaveFile.h"
#include "ui/platform/TextCodec.h"
#include "ui/screens/EngineServices.h"

namespace tutor::ui {

namespace {

constexpr const char* kTitle = "Make a lesson";
// Long enough for any voice clip; a file that takes longer to decode is not one.
constexpr int kDecodeTimeoutMs = 60000;
// Recordings made from OGG or MP3 are written as the library's own: mono, 22050 Hz.
constexpr int kRecordingRate = 22050;

// Pairs a lesson kind with the caption shown in the kind combo box.
struct KindChoice {
    MadeLessonKind kind;
    const char* caption;
};

// The combo box is filled in this order, and its indices are used directly as indices into this
// table, so the two must stay the same length and order.
const KindChoice kKindChoices[] = {
    {MadeLessonKind::PictureMatching, "Picture-word matching (choose the word for the picture)"},
    {MadeLessonKind::Naming, "Picture naming (type the word for the picture)"},
    {MadeLessonKind::Sentence, "Sentence completion (choose the word for the gap)"},
    {MadeLessonKind::YesNo, "Yes/no questions"},
};

// Only the two picture kinds show the Picture column, the picture preview and the Picture button.
bool showsPicture(MadeLessonKind kind)
{
    return kind == MadeLessonKind::PictureMatching || kind == MadeLessonKind::Naming;
}

// Only these kinds show the three wrong-choice columns and the button that draws new wrong
// choices.
bool offersWrongChoices(MadeLessonKind kind)
{
    return kind == MadeLessonKind::PictureMatching || kind == MadeLessonKind::Sentence;
}

// An item with no recording name is spoken by the computer, and this is the caption its Recording
// cell shows.
QString recordingCaption(const std::string& name)
{
    return name.empty() ? QStringLiteral("computer voice") : toQString(name);
}

// A picture at the lesson's size: the whole of it, as large as fits, centred on white (the
// library's pictures are opaque), in the library's format.
QImage lessonPicture(const QImage& source, QSize size)
{
    // RGB888 has no alpha channel, and the white fill shows around a picture whose shape differs
    // from the target.
    QImage canvas(size, QImage::Format_RGB888);
    canvas.fill(Qt::white);
    const QImage fitted = source.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&canvas);
    // For example, a 400×200 source fitted into 200×200 becomes 200×100 and is drawn at (0, 50).
    painter.drawImage((size.width() - fitted.width()) / 2, (size.height() - fitted.height()) / 2, fitted);
    return canvas;
}

// A compressed recording (OGG, MP3) decoded into the bytes of a PCM wave; empty with the
// reason when it cannot be.
std::string decodedWave(const QString& path, QString& problem)
{
    // Asks for mono 16-bit audio at 22050 Hz. Each buffer's own format is still checked below and
    // converted.
    QAudioDecoder decoder;
    QAudioFormat format;
    format.setSampleFormat(QAudioFormat::Int16);
    format.setChannelCount(1);
    format.setSampleRate(kRecordingRate);
    decoder.setAudioFormat(format);
    decoder.setSource(QUrl::fromLocalFile(path));
    std::vector<std::int16_t> samples;
    // The rate and channel count of the last buffer received are the ones written into the wave
    // header.
    int rate = kRecordingRate;
    int channels = 1;
    QEventLoop loop;
    bool failed = false;
    // Decoding happens in a nested event loop, so this function returns only once the decoder
    // finishes, fails or times out.
    QObject::connect(&decoder, &QAudioDecoder::bufferReady, &loop, [&] {
        const QAudioBuffer buffer = decoder.read();
        if (!buffer.isValid())
            return;
        const QAudioFormat got = buffer.format();
        rate = got.sampleRate();
        channels = std::max(1, got.channelCount());
        if (got.sampleFormat() == QAudioFormat::Int16) {
            const auto* data = buffer.constData<std::int16_t>();
            samples.insert(samples.end(), data, data + buffer.sampleCount());
        } else if (got.sampleFormat() == QAudioFormat::Float) {
            const auto* data = buffer.constData<float>();
            for (qsizetype i = 0; i < buffer.sampleCount(); ++i)
                samples.push_back(static_cast<std::int16_t>(std::clamp(data[i], -1.0f, 1.0f) * 32767.0f));
        } else if (got.sampleFormat() == QAudioFormat::Int32) {
            // Keeps the top 16 bits of each 32-bit sample.
            const auto* data = buffer.constData<std::int32_t>();
            for (qsizetype i = 0; i < buffer.sampleCount(); ++i)
                samples.push_back(static_cast<std::int16_t>(data[i] >> 16));
        } else if (got.sampleFormat() == QAudioFormat::UInt8) {
            // Unsigned 8-bit samples are centred on 128 and moved into the high byte, so 200
            // becomes 72 << 8, which is 18432. Buffers in any other format add no samples.
            const auto* data = buffer.constData<std::uint8_t>();
            for (qsizetype i = 0; i < buffer.sampleCount(); ++i)
                samples.push_back(static_cast<std::int16_t>((int(data[i]) - 128) << 8));
        }
    });
    QObject::connect(&decoder, &QAudioDecoder::finished, &loop, &QEventLoop::quit);
    QObject::connect(&decoder, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error), &loop, [&] {
        failed = true;
        loop.quit();
    });
    // The timer belongs to the loop, so it is dropped with the loop when the function returns.
    QTimer::singleShot(kDecodeTimeoutMs, &loop, [&] {
        failed = true;
        loop.quit();
    });
    decoder.start();
    // The loop is entered only if start() has not already reported an error. Otherwise the decode
    // counts as failed without waiting.
    if (!failed && decoder.error() == QAudioDecoder::NoError)
        loop.exec();
    else
        failed = true;
    decoder.stop();
    // A decode that produced no samples is refused in the same way as a failed one.
    if (failed || samples.empty()) {
        problem = "it is not a recording this program can play";
        return {};
    }
    return pcmWaveBytes(samples, rate, channels);
}

} // namespace

// Starts with an empty new lesson and the client's saved lessons listed, with none of them
// selected.
LessonMaker::LessonMaker(EngineServices& services, std::string clientsFolder, std::string clientNumber, QWidget* parent)
    : QDialog(parent)
    , m_services(services)
    , m_clientsFolder(std::move(clientsFolder))
    , m_clientNumber(std::move(clientNumber))
{
    setObjectName("LessonMaker");
    setWindowTitle(QString("%1 for %2").arg(kTitle, toQString(services.clientName)));
    QFont base("DejaVu Sans");
    base.setPointSizeF(15);
    setFont(base);
    setStyleSheet("QPushButton { padding: 6px 14px; min-height: 40px; }"
                  "QPushButton:focus, QLineEdit:focus, QComboBox:focus, QListWidget:focus, QTableWidget:focus"
                  " { border: 3px solid #0000c8; }");
    // The file choosers are members holding functions, so they can be replaced, for example to
    // pick files without showing a dialog.
    chooseOpenFile = [this](const QString& caption, const QString& filter) {
        return QFileDialog::getOpenFileName(this, caption, QDir::homePath(), filter);
    };
    chooseSaveFile = [this](const QString& caption, const QString& suggested, const QString& filter) {
        return QFileDialog::getSaveFileName(this, caption, suggested, filter);
    };
    // The library's words are read once and used later to draw wrong choices.
    m_libraryWords = libraryWords(services.messages, services.app.gDataDir, key());
    buildScreen();
    listLessons({});
    newLesson();
    resize(1280, 720);
}

LessonMaker::~LessonMaker()
{
    // Deletes a folder made for a lesson that was never saved, so closing the dialog leaves no
    // half-made lesson behind.
    dropUnsavedFolder();
}

std::string LessonMaker::key() const
{
    // Every read, save, export and import of a lesson uses this key.
    return std::string(usableCipherKey(m_services.cipherKey));
}

void LessonMaker::buildScreen()
{
    auto* row = new QHBoxLayout(this);

    // The client's lessons.
    auto* left = new QVBoxLayout;
    auto* listHeading = new QLabel("&Lessons of this client", this);
    lstLessons = new QListWidget(this);
    lstLessons->setObjectName("lstLessons");
    lstLessons->setAccessibleName("Lessons of this client");
    listHeading->setBuddy(lstLessons);
    lstLessons->setMinimumWidth(260);
    connect(lstLessons, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        const std::string folder = fromQString(item->data(Qt::UserRole).toString());
        // Activating the lesson already open does nothing. Otherwise, unsaved changes are settled
        // first, and cancelling keeps the current lesson.
        if (folder != m_folder && settleChanges())
            openLesson(folder);
    });
    left->addWidget(listHeading);
    left->addWidget(lstLessons, 1);
    // Each button gets an accessible name made from its caption without the "&" and "..." marks,
    // and its description doubles as its tooltip. Auto-default is off so that Enter in the table
    // or title does not press a button.
    auto button = [this](const char* caption, const char* name, const char* description) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAccessibleName(QString(caption).remove('&').remove("..."));
        b->setAccessibleDescription(description);
        b->setToolTip(description);
        b->setAutoDefault(false);
        return b;
    };
    cmdNew = button("&New lesson", "cmdNew", "Start a new, empty lesson");
    cmdDelete = button("&Delete lesson...", "cmdDelete", "Remove the lesson shown, with its pictures and recordings");
    cmdExport = button("E&xport...", "cmdExport", "Write the lesson shown into one file, to give to another computer");
    cmdImport = button("I&mport...", "cmdImport", "Take a lesson file written by Export into this client's lessons");
    for (QPushButton* b : {cmdNew, cmdDelete, cmdExport, cmdImport})
        left->addWidget(b);
    // A new lesson replaces the current one only if the current one's changes are saved or given
    // up.
    connect(cmdNew, &QPushButton::clicked, this, [this] {
        if (settleChanges())
            newLesson();
    });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { deleteLesson(); });
    connect(cmdExport, &QPushButton::clicked, this, [this] { exportLesson(); });
    connect(cmdImport, &QPushButton::clicked, this, [this] { importLesson(); });
    row->addLayout(left);

    // The lesson.
    auto* right = new QVBoxLayout;
    auto* form = new QFormLayout;
    cboKind = new QComboBox(this);
    cboKind->setObjectName("cboKind");
    cboKind->setAccessibleName("Kind of lesson");
    for (const KindChoice& k : kKindChoices)
        cboKind->addItem(k.caption);
    connect(cboKind, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int i) { kindChosen(i); });
    txtTitle = new QLineEdit(this);
    txtTitle->setObjectName("txtTitle");
    txtTitle->setAccessibleName("Title of the lesson");
    txtTitle->setMaxLength(static_cast<int>(kMaxTitleCharacters));
    // textEdited fires only for the user's typing, not for setText, so showing a lesson does not
    // mark it changed.
    connect(txtTitle, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_lesson.title = fromQString(text);
        m_dirty = true;
    });
    auto* kindLabel = new QLabel("&Kind:", this);
    kindLabel->setBuddy(cboKind);
    auto* titleLabel = new QLabel("&Title:", this);
    titleLabel->setBuddy(txtTitle);
    form->addRow(kindLabel, cboKind);
    form->addRow(titleLabel, txtTitle);
    right->addLayout(form);

    auto* itemsLabel = new QLabel("&Items (one row for each question):", this);
    // The columns are addressed by the Col constants, and the header labels here follow that
    // order.
    tblItems = new QTableWidget(0, ColCount, this);
    tblItems->setObjectName("tblItems");
    tblItems->setAccessibleName("Items of the lesson");
    itemsLabel->setBuddy(tblItems);
    tblItems->setHorizontalHeaderLabels({"Word", "Sentence", "Picture", "Recording", "Wrong 1", "Wrong 2", "Wrong 3"});
    tblItems->horizontalHeaderItem(ColWrong1)->setToolTip("Wrong choices are filled in when the lesson is saved");
    tblItems->verticalHeader()->setDefaultSectionSize(40);
    tblItems->setSelectionBehavior(QAbstractItemView::SelectItems);
    tblItems->setSelectionMode(QAbstractItemView::SingleSelection);
    // As in a spreadsheet: typing into a cell writes in it, F2 or a double click edits it.
    tblItems->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                              | QAbstractItemView::AnyKeyPressed);
    tblItems->setTabKeyNavigation(false); // Tab leaves the table for the buttons; arrows move in it
    // Edits are copied into m_lesson as they happen, so m_lesson, not the table, is what is saved.
    connect(tblItems, &QTableWidget::cellChanged, this, [this](int r, int c) { tableEdited(r, c); });
    // The preview follows the selected row.
    connect(tblItems, &QTableWidget::currentCellChanged, this, [this] { showPicture(); });
    right->addWidget(itemsLabel);

    auto* middle = new QHBoxLayout;
    middle->addWidget(tblItems, 1);
    lblPicture = new QLabel(this);
    lblPicture->setObjectName("lblPicture");
    lblPicture->setAccessibleName("Picture of the item selected");
    lblPicture->setFixedSize(160, 160);
    lblPicture->setAlignment(Qt::AlignCenter);
    lblPicture->setFrameShape(QFrame::Box);
    middle->addWidget(lblPicture, 0, Qt::AlignTop);
    right->addLayout(middle, 1);

    auto* itemButtons = new QHBoxLayout;
    cmdAddItem = button("&Add item", "cmdAddItem", "Add a row for one more question");
    cmdRemoveItem = button("&Remove item", "cmdRemoveItem", "Remove the item selected");
    cmdPicture = button("&Picture...", "cmdPicture", "Choose a photo or picture for the item selected (JPEG, PNG, BMP or SVG)");
    cmdRecording = button("Re&cording...", "cmdRecording", "Choose a recording of the word for the item selected (WAV, OGG or MP3)");
    cmdNoRecording = button("N&o recording", "cmdNoRecording", "The computer speaks the item selected");
    cmdWrongChoices = button("&Wrong choices again", "cmdWrongChoices",
                             "Choose new wrong choices for the item selected from the lesson's and the library's words");
    for (QPushButton* b : {cmdAddItem, cmdRemoveItem, cmdPicture, cmdRecording, cmdNoRecording, cmdWrongChoices})
        itemButtons->addWidget(b);
    itemButtons->addStretch();
    right->addLayout(itemButtons);
    connect(cmdAddItem, &QPushButton::clicked, this, [this] { addItem(); });
    connect(cmdRemoveItem, &QPushButton::clicked, this, [this] { removeItem(currentRow()); });
    connect(cmdPicture, &QPushButton::clicked, this, [this] {
        const int r = currentRow();
        // Needs a selected row. The message is shown and nothing else happens.
        if (r < 0)
            return tell("Select the item the picture is for first.", true);
        const QString path = chooseOpenFile("Choose a picture",
                                            "Pictures (*.jpg *.jpeg *.png *.bmp *.svg *.gif);;All files (*)");
        if (!path.isEmpty())
            importPicture(r, path);
    });
    connect(cmdRecording, &QPushButton::clicked, this, [this] {
        const int r = currentRow();
        if (r < 0)
            return tell("Select the item the recording is for first.", true);
        const QString path = chooseOpenFile("Choose a recording", "Recordings (*.wav *.ogg *.mp3);;All files (*)");
        if (!path.isEmpty())
            importRecording(r, path);
    });
    connect(cmdNoRecording, &QPushButton::clicked, this, [this] { clearRecording(currentRow()); });
    connect(cmdWrongChoices, &QPushButton::clicked, this, [this] { chooseWrongChoices(currentRow()); });

    lblStatus = new QLabel(this);
    lblStatus->setObjectName("lblStatus");
    lblStatus->setAccessibleName("Message");
    lblStatus->setWordWrap(true);
    lblStatus->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    right->addWidget(lblStatus);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    cmdSave = button("&Save lesson", "cmdSave", "Check the lesson and save it for this client");
    cmdClose = button("Close", "cmdClose", "Close the lesson maker");
    QFont big = font();
    big.setPointSizeF(16);
    big.setBold(true);
    cmdSave->setFont(big);
    cmdSave->setMinimumSize(220, 56);
    cmdClose->setMinimumSize(140, 56);
    bottom->addWidget(cmdSave);
    bottom->addWidget(cmdClose);
    right->addLayout(bottom);
    connect(cmdSave, &QPushButton::clicked, this, [this] { saveLesson(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { reject(); });
    row->addLayout(right, 1);
}

void LessonMaker::listLessons(const std::string& select)
{
    // `select` is often a folder of the list about to be replaced: keep a copy.
    const std::string wanted = select;
    // The list is read from disk each time, so lessons just saved, deleted or imported appear.
    m_entries = listClientLessons(m_clientsFolder, m_clientNumber);
    // Blocks the list's signals while it is refilled and its current item is set.
    const QSignalBlocker quiet(lstLessons);
    lstLessons->clear();
    for (const MadeLessonEntry& e : m_entries) {
        auto* item = new QListWidgetItem(toQString(e.title), lstLessons);
        item->setData(Qt::UserRole, toQString(e.folder));
        if (e.folder == wanted)
            lstLessons->setCurrentItem(item);
    }
}

void LessonMaker::newLesson()
{
    // Any folder made for the lesson being left, and never saved, is removed before the lesson is
    // replaced.
    dropUnsavedFolder();
    m_lesson = MadeLesson{};
    // A new lesson starts with one empty row to type into.
    m_lesson.items.resize(1);
    m_folder.clear();
    m_folderIsNew = false;
    m_dirty = false;
    lstLessons->clearSelection();
    showLesson();
    tell("A new lesson: choose its kind, give it a title and fill in one row for each item.", false);
    txtTitle->setFocus();
}

bool LessonMaker::openLesson(const std::string& folder)
{
    MakerError error;
    const auto read = readMadeLesson(folder, key(), &error);
    // On failure the current lesson, its folder and its changes stay as they are.
    if (!read) {
        refuse("This lesson cannot be opened.\n\n" + error.text, kTitle);
        return false;
    }
    dropUnsavedFolder();
    m_lesson = *read;
    m_folder = folder;
    m_folderIsNew = false;
    m_dirty = false;
    // Refreshes the list and selects the lesson just opened.
    listLessons(folder);
    showLesson();
    tell(QString("Editing \"%1\".").arg(toQString(m_lesson.title)), false);
    return true;
}

void LessonMaker::showLesson()
{
    // m_drawing keeps kindChosen and tableEdited from treating the widgets being filled as the
    // user's edits.
    m_drawing = true;
    {
        const QSignalBlocker quietKind(cboKind);
        // The matching index is chosen without firing currentIndexChanged. A kind that is not in
        // the table leaves the combo box where it was.
        for (int i = 0; i < cboKind->count(); ++i)
            if (kKindChoices[i].kind == m_lesson.kind)
                cboKind->setCurrentIndex(i);
    }
    txtTitle->setText(toQString(m_lesson.title));
    tblItems->setRowCount(static_cast<int>(m_lesson.items.size()));
    for (int r = 0; r < tblItems->rowCount(); ++r)
        showItemRow(r);
    showColumnsOfKind();
    m_drawing = false;
    // Selects the first row when nothing is selected, so the item buttons have a row to act on.
    if (tblItems->rowCount() > 0 && tblItems->currentRow() < 0)
        tblItems->setCurrentCell(0, ColWord);
    showPicture();
    // Export saves a lesson not saved yet; only a saved lesson can be deleted.
    cmdDelete->setEnabled(!m_folder.empty() && !m_folderIsNew);
}

void LessonMaker::showItemRow(int row)
{
    // Restores the earlier m_drawing value, so this can be called from inside showLesson without
    // ending its guard too soon.
    const bool was = m_drawing;
    m_drawing = true;
    const QSignalBlocker quiet(tblItems);
    const MadeItem& item = m_lesson.items[static_cast<std::size_t>(row)];
    // Picture and Recording cells are not editable. They change only through their buttons.
    auto cell = [&](int column, const QString& text, bool editable) {
        auto* c = new QTableWidgetItem(text);
        if (!editable)
            c->setFlags(c->flags() & ~Qt::ItemIsEditable);
        tblItems->setItem(row, column, c);
    };
    cell(ColWord, toQString(item.word), true);
    cell(ColSentence, toQString(item.sentence), true);
    cell(ColPicture, item.picture.empty() ? QStringLiteral("none yet") : toQString(item.picture), false);
    cell(ColRecording, recordingCaption(item.recording), false);
    // Missing wrong choices show as empty cells. For example, one wrong choice fills Wrong 1 and
    // leaves Wrong 2 and Wrong 3 blank.
    for (int i = 0; i < 3; ++i)
        cell(ColWrong1 + i, i < static_cast<int>(item.distractors.size()) ? toQString(item.distractors[static_cast<std::size_t>(i)]) : QString(), true);
    m_drawing = was;
}

void LessonMaker::showColumnsOfKind()
{
    const MadeLessonKind kind = m_lesson.kind;
    const bool picture = showsPicture(kind);
    // Picture kinds swap the Sentence column for the Picture column. The wrong-choice columns are
    // hidden for kinds without choices.
    tblItems->setColumnHidden(ColSentence, picture);
    tblItems->setColumnHidden(ColPicture, !picture);
    for (int c = ColWrong1; c <= ColWrong3; ++c)
        tblItems->setColumnHidden(c, !offersWrongChoices(kind));
    const char* word = kind == MadeLessonKind::YesNo ? "Answer (yes or no)" : "Word";
    const char* sentence = kind == MadeLessonKind::YesNo ? "Question" : "Sentence (write the gap as ____)";
    tblItems->setHorizontalHeaderItem(ColWord, new QTableWidgetItem(word));
    tblItems->setHorizontalHeaderItem(ColSentence, new QTableWidgetItem(sentence));
    // The column the therapist writes most in takes the room the others leave.
    QHeaderView* header = tblItems->horizontalHeader();
    header->setStretchLastSection(false);
    for (int c = 0; c < ColCount; ++c)
        header->setSectionResizeMode(c, QHeaderView::Interactive);
    // Every column except one is resized by hand, and that one stretches: Word for picture kinds,
    // Sentence for the others.
    header->setSectionResizeMode(picture ? ColWord : ColSentence, QHeaderView::Stretch);
    tblItems->setColumnWidth(ColWord, 150);
    tblItems->setColumnWidth(ColPicture, 160);
    tblItems->setColumnWidth(ColRecording, 160);
    for (int c = ColWrong1; c <= ColWrong3; ++c)
        tblItems->setColumnWidth(c, 120);
    cmdPicture->setVisible(picture);
    lblPicture->setVisible(picture);
    cmdWrongChoices->setVisible(offersWrongChoices(kind));
}

void LessonMaker::showPicture()
{
    const int r = currentRow();
    lblPicture->clear();
    // The preview is cleared first, so it stays blank when no row is selected or the kind has no
    // pictures.
    if (r < 0 || !showsPicture(m_lesson.kind))
        return;
    const std::string& name = m_lesson.items[static_cast<std::size_t>(r)].picture;
    // Without a lesson folder there is no file to show, even if the item names a picture.
    if (name.empty() || m_folder.empty()) {
        lblPicture->setText("no picture");
        return;
    }
    const QPixmap picture(toQString(m_folder + name));
    if (picture.isNull())
        lblPicture->setText("no picture");
    else
        lblPicture->setPixmap(picture.scaled(lblPicture->size() - QSize(4, 4), Qt::KeepAspectRatio,
                                             Qt::SmoothTransformation));
}

int LessonMaker::currentRow() const
{
    const int r = tblItems->currentRow();
    // A table row with no matching item counts as no selection, giving -1.
    return r >= 0 && r < static_cast<int>(m_lesson.items.size()) ? r : -1;
}

void LessonMaker::tableEdited(int row, int column)
{
    // Skips changes made while the lesson is being drawn, and rows that have no item.
    if (m_drawing || row < 0 || row >= static_cast<int>(m_lesson.items.size()))
        return;
    MadeItem& item = m_lesson.items[static_cast<std::size_t>(row)];
    // Cell text is trimmed before it is stored.
    const std::string text = fromQString(tblItems->item(row, column)->text().trimmed());
    if (column == ColWord)
        item.word = text;
    else if (column == ColSentence)
        item.sentence = text;
    else if (column >= ColWrong1 && column <= ColWrong3) {
        // The wrong choices are the three cells, blanks left out.
        item.distractors.clear();
        for (int c = ColWrong1; c <= ColWrong3; ++c) {
            const QString value = tblItems->item(row, c) ? tblItems->item(row, c)->text().trimmed() : QString();
            if (!value.isEmpty())
                item.distractors.push_back(fromQString(value));
        }
    }
    m_dirty = true;
}

void LessonMaker::kindChosen(int index)
{
    // Ignores the change signal while showLesson sets the combo box, and ignores indices outside
    // the choice table.
    if (m_drawing || index < 0 || index >= cboKind->count())
        return;
    // Changing the kind keeps every item's fields. saveLesson later drops the pictures of kinds
    // that show none.
    m_lesson.kind = kKindChoices[index].kind;
    m_dirty = true;
    showColumnsOfKind();
    showPicture();
}

void LessonMaker::addItem()
{
    // Refuses a row beyond kMaxMadeItems, with a message.
    if (m_lesson.items.size() >= kMaxMadeItems)
        return tell(QString("A lesson holds at most %1 items.").arg(kMaxMadeItems), true);
    m_lesson.items.emplace_back();
    const int r = static_cast<int>(m_lesson.items.size()) - 1;
    tblItems->setRowCount(r + 1);
    showItemRow(r);
    // The cursor goes to the column typed in first: Word for picture kinds, Sentence for the
    // others.
    tblItems->setCurrentCell(r, showsPicture(m_lesson.kind) ? ColWord : ColSentence);
    tblItems->setFocus();
    m_dirty = true;
}

void LessonMaker::removeItem(int row)
{
    if (row < 0 || row >= static_cast<int>(m_lesson.items.size()))
        return tell("Select the item to remove first.", true);
    // The item and the table row are removed at the same index, so rows and items stay aligned.
    m_lesson.items.erase(m_lesson.items.begin() + row);
    tblItems->removeRow(row);
    m_dirty = true;
    showPicture();
}

bool LessonMaker::ensureFolder()
{
    // A folder, new or saved, is made at most once for each lesson.
    if (!m_folder.empty())
        return true;
    MakerError error;
    // The folder is named from the title as it is at that moment.
    const auto folder = createLessonFolder(m_clientsFolder, m_clientNumber, m_lesson.title, &error);
    if (!folder) {
        refuse("There is no place to keep this lesson's files.\n\n" + error.text, kTitle);
        return false;
    }
    m_folder = *folder;
    // New until the first save. Until then the folder is removed if the lesson is left.
    m_folderIsNew = true;
    return true;
}

void LessonMaker::dropUnsavedFolder()
{
    // A saved lesson's folder is never removed here.
    if (!m_folderIsNew || m_folder.empty())
        return;
    MakerError error;
    // The result of the delete is not checked. The folder is forgotten either way.
    deleteClientLesson(m_clientsFolder, m_clientNumber, m_folder, &error);
    m_folder.clear();
    m_folderIsNew = false;
}

bool LessonMaker::importPicture(int row, const QString& path)
{
    if (row < 0 || row >= static_cast<int>(m_lesson.items.size()))
        return false;
    const QString shown = QFileInfo(path).fileName();
    QImageReader reader(path);
    // Reads the picture with the rotation stored in the file applied.
    reader.setAutoTransform(true); // a phone's photo comes the right way up
    // A drawing (SVG) is drawn at the size it is shown, not enlarged from a small one.
    const QSize natural = reader.size();
    // For SVG, the scaled size is set before read(), so the drawing is rendered at the lesson
    // size.
    if (reader.format() == "svg" && natural.isValid())
        reader.setScaledSize(natural.scaled(pictureSize(), Qt::KeepAspectRatio));
    const QImage image = reader.read();
    if (image.isNull()) {
        refuse("\"" + fromQString(shown)
                   + "\" is not a picture this program can read. Choose a photo or picture saved as JPEG, PNG, "
                     "BMP or SVG.",
               "Picture not taken");
        return false;
    }
    QTemporaryDir scratch;
    // A name with nothing before the dot, such as ".jpg", gets the stem "picture".
    const QString stem = QFileInfo(path).completeBaseName().isEmpty() ? QStringLiteral("picture")
                                                                       : QFileInfo(path).completeBaseName();
    const QString converted = scratch.filePath(stem + ".bmp");
    // The picture is saved as a BMP at the lesson size inside the temporary directory, which is
    // removed with scratch when this function returns.
    if (!scratch.isValid() || !lessonPicture(image, pictureSize()).save(converted, "BMP")) {
        refuse("The picture \"" + fromQString(shown) + "\" could not be prepared: there is no room for a "
                                                       "temporary file.",
               "Picture not taken");
        return false;
    }
    // The folder is made only after the picture has been read and converted, so a file that is
    // refused creates no folder.
    if (!ensureFolder())
        return false;
    MakerError error;
    // The stored name is the one copyMediaInto returns.
    const auto name = copyMediaInto(m_folder, fromQString(converted), &error);
    if (!name) {
        refuse("The picture could not be put into the lesson.\n\n" + error.text, "Picture not taken");
        return false;
    }
    m_lesson.items[static_cast<std::size_t>(row)].picture = *name;
    m_dirty = true;
    showItemRow(row);
    showPicture();
    tell(QString("Item %1 shows %2.").arg(row + 1).arg(shown), false);
    return true;
}

bool LessonMaker::importRecording(int row, const QString& path)
{
    if (row < 0 || row >= static_cast<int>(m_lesson.items.size()))
        return false;
    const QFileInfo info(path);
    const QString shown = info.fileName();
    // The suffix is compared in lower case, so "WAV", "Ogg" and "MP3" are accepted.
    const QString suffix = info.suffix().toLower();
    const char* refusedTitle = "Recording not taken";
    QTemporaryDir scratch;
    std::string source = fromQString(path);
    if (suffix == "wav") {
        if (!readWaveInfo(source)) {
            refuse("\"" + fromQString(shown) + "\" is not a WAV recording this program can play.", refusedTitle);
            return false;
        }
        // A plain name the lesson folder can hold: copyMediaInto keeps the ending only when it is .wav.
        if (info.suffix() != "wav") {
            // For example, "cat.WAV" passes the check above but is copied to "cat.wav" in the
            // temporary directory.
            const QString copy = scratch.filePath(info.completeBaseName() + ".wav");
            if (!scratch.isValid() || !QFile::copy(path, copy)) {
                refuse("\"" + fromQString(shown) + "\" cannot be read.", refusedTitle);
                return false;
            }
            source = fromQString(copy);
        }
    } else if (suffix == "ogg" || suffix == "mp3") {
        QString problem;
        const std::string wave = decodedWave(path, problem);
        const QString copy = scratch.filePath(info.completeBaseName() + ".wav");
        std::string writeError;
        // The decoded wave is written into the temporary directory and then copied into the lesson
        // like a WAV file.
        if (wave.empty() || !scratch.isValid() || !replaceFileAtomically(fromQString(copy), wave, writeError)) {
            refuse("\"" + fromQString(shown) + "\" " + fromQString(problem.isEmpty() ? "could not be converted" : problem)
                       + ". Choose a WAV, OGG or MP3 recording.",
                   refusedTitle);
            return false;
        }
        source = fromQString(copy);
    } else {
        refuse("\"" + fromQString(shown) + "\" is not a recording. Choose a WAV, OGG or MP3 file.", refusedTitle);
        return false;
    }
    if (!ensureFolder())
        return false;
    MakerError error;
    const auto name = copyMediaInto(m_folder, source, &error);
    if (!name) {
        refuse("The recording could not be put into the lesson.\n\n" + error.text, refusedTitle);
        return false;
    }
    m_lesson.items[static_cast<std::size_t>(row)].recording = *name;
    m_dirty = true;
    showItemRow(row);
    tell(QString("Item %1 plays %2.").arg(row + 1).arg(shown), false);
    return true;
}

void LessonMaker::clearRecording(int row)
{
    if (row < 0 || row >= static_cast<int>(m_lesson.items.size()))
        return tell("Select the item first.", true);
    // An empty recording name means the item is spoken by the computer.
    m_lesson.items[static_cast<std::size_t>(row)].recording.clear();
    m_dirty = true;
    showItemRow(row);
    tell(QString("Item %1 is spoken by the computer.").arg(row + 1), false);
}

void LessonMaker::chooseWrongChoices(int row)
{
    if (row < 0 || row >= static_cast<int>(m_lesson.items.size()))
        return tell("Select the item first.", true);
    std::vector<std::string> words;
    for (const MadeItem& item : m_lesson.items)
        words.push_back(item.word);
    MadeItem& item = m_lesson.items[static_cast<std::size_t>(row)];
    // Wrong choices come from the lesson's own words and the library's words, at most
    // kMaxDistractors of them, drawn with the program's random numbers. This replaces any wrong
    // choices the item already had.
    item.distractors =
        chooseDistractors(item.word, words, m_libraryWords, kMaxDistractors, drawsFrom(m_services.random));
    m_dirty = true;
    showItemRow(row);
}

bool LessonMaker::saveLesson()
{
    // Rows left wholly empty are not items.
    auto& items = m_lesson.items;
    // Removes rows with no word, sentence, picture, recording or wrong choice before the lesson is
    // checked.
    items.erase(std::remove_if(items.begin(), items.end(),
                               [](const MadeItem& i) {
                                   return i.word.empty() && i.sentence.empty() && i.picture.empty()
                                       && i.recording.empty() && i.distractors.empty();
                               }),
                items.end());
    // Pictures chosen before the kind was changed to one without pictures are not part of it.
    if (!showsPicture(m_lesson.kind))
        for (MadeItem& item : items)
            item.picture.clear();
    // Wrong choices the therapist left empty are drawn now, and shown before anything is saved.
    if (offersWrongChoices(m_lesson.kind))
        fillDistractors(m_lesson, m_libraryWords, drawsFrom(m_services.random));
    // Redraws the table so the user sees the rows that were removed and the wrong choices that
    // were drawn, even when the check below refuses the lesson.
    showLesson();
    // Each problem is listed both in the status line and in a message box, and nothing is written
    // to disk.
    const std::vector<std::string> problems = lessonProblems(m_lesson);
    if (!problems.empty()) {
        QString text = "The lesson is not saved yet. Please put right:";
        for (const std::string& p : problems)
            text += "\n• " + toQString(p);
        tell(text, true);
        m_services.boxes.show(fromQString(text), vbOKOnly | vbExclamation, "Lesson not saved");
        return false;
    }
    // The folder is created here if no picture or recording has created it yet.
    if (!ensureFolder())
        return false;
    MakerError error;
    if (!saveMadeLesson(m_folder, m_lesson, key(), &error)) {
        refuse("The lesson could not be saved.\n\n" + error.text, "Lesson not saved");
        return false;
    }
    // Once saved, the folder is no longer removed when the lesson is left.
    m_folderIsNew = false;
    m_dirty = false;
    listLessons(m_folder);
    showLesson();
    // A kind this module does not play is on the menu of the module that does.
    const int module = lessonShape(m_lesson.kind).module;
    // The message names the module whose menu shows the lesson when that is not the module running
    // now.
    if (module == m_services.app.gModule)
        tell(QString("\"%1\" is saved. It is on the main menu under \"My lessons\".").arg(toQString(m_lesson.title)),
             false);
    else
        tell(QString("\"%1\" is saved. It is under \"My lessons\" on the main menu of module %2.")
                 .arg(toQString(m_lesson.title))
                 .arg(module),
             false);
    emit lessonsChanged();
    return true;
}

bool LessonMaker::deleteLesson()
{
    // A lesson that was never saved has nothing to delete.
    if (m_folder.empty() || m_folderIsNew) {
        tell("Open a saved lesson first: this one is not saved.", true);
        return false;
    }
    const std::string question = "Delete the lesson \"" + m_lesson.title
        + "\" with its pictures and recordings?\n\nThis cannot be undone.";
    // No is the default button, and only a Yes answer deletes.
    if (m_services.boxes.show(question, vbYesNo | vbQuestion | vbDefaultButton2, "Delete lesson") != vbYes)
        return false;
    MakerError error;
    if (!deleteClientLesson(m_clientsFolder, m_clientNumber, m_folder, &error)) {
        refuse("The lesson could not be deleted.\n\n" + error.text, "Delete lesson");
        return false;
    }
    const QString title = toQString(m_lesson.title);
    // The folder is gone, so the empty folder name keeps newLesson from acting on it.
    m_folder.clear();
    listLessons({});
    newLesson();
    tell(QString("\"%1\" is deleted.").arg(title), false);
    emit lessonsChanged();
    return true;
}

bool LessonMaker::exportLesson()
{
    // A lesson that is unsaved or changed is saved first. If the save is refused, nothing is
    // exported.
    if (m_folder.empty() || m_folderIsNew || m_dirty) {
        if (!saveLesson())
            return false;
    }
    const QString suggested =
        QDir::home().filePath(toQString(folderNameForTitle(m_lesson.title)) + QStringLiteral(".zip"));
    QString path = chooseSaveFile("Export the lesson", suggested, "Lesson files (*.zip)");
    if (path.isEmpty())
        return false;
    // For example, a chosen name "words" becomes "words.zip".
    if (!path.endsWith(".zip", Qt::CaseInsensitive))
        path += ".zip";
    MakerError error;
    if (!exportLessonZip(m_folder, fromQString(path), key(), &error)) {
        refuse("The lesson could not be exported.\n\n" + error.text, "Export");
        return false;
    }
    tell(QString("\"%1\" is written to %2.").arg(toQString(m_lesson.title), path), false);
    return true;
}

bool LessonMaker::importLesson()
{
    // Changes are settled before the file chooser opens, so cancelling that question leaves
    // everything as it was.
    if (!settleChanges())
        return false;
    const QString path = chooseOpenFile("Import a lesson", "Lesson files (*.zip);;All files (*)");
    if (path.isEmpty())
        return false;
    MakerError error;
    const auto folder = importLessonZip(fromQString(path), m_clientsFolder, m_clientNumber, key(), &error);
    if (!folder) {
        refuse(error.text, "Import");
        return false;
    }
    // Opening the imported lesson also drops any unsaved new folder and selects the lesson in the
    // list.
    openLesson(*folder);
    tell(QString("\"%1\" is imported for this client.").arg(toQString(m_lesson.title)), false);
    emit lessonsChanged();
    return true;
}

bool LessonMaker::settleChanges()
{
    if (!m_dirty)
        return true;
    // A lesson with no title is called "this lesson" in the question.
    const std::string question = "Save the changes to \"" + (m_lesson.title.empty() ? std::string("this lesson") : m_lesson.title)
        + "\" first?";
    const int answer = m_services.boxes.show(question, vbYesNoCancel | vbQuestion, kTitle);
    if (answer == vbCancel)
        return false;
    if (answer == vbYes)
        return saveLesson();
    // Answering No gives up the changes, so the caller can move on without asking again.
    m_dirty = false;
    return true;
}

void LessonMaker::reject()
{
    if (!settleChanges())
        return;
    // Runs only after the changes are settled, so a save that refused or was cancelled keeps the
    // dialog open.
    dropUnsavedFolder();
    QDialog::reject();
}

void LessonMaker::tell(const QString& text, bool problem)
{
    lblStatus->setText(text);
    // Problems show in dark red, and other messages go back to the default colour.
    lblStatus->setStyleSheet(problem ? "QLabel { color: #a00000; }" : QString());
}

void LessonMaker::refuse(const std::string& text, const char* title)
{
    tell(toQString(text), true);
    // Shows the text in the status line and in a message box with an OK button.
    m_services.boxes.show(text, vbOKOnly | vbExclamation, title);
}

QString LessonMaker::statusText() const
{
    return lblStatus->text();
}

} // namespace tutor::ui
