/*
 * Tests the lesson maker through its own widgets and methods. Pictures and recordings are written
 * to disk, handed to LessonMaker by its import methods, its buttons or swapped-in file choosers,
 * and the saved folder is then read back with readMadeLesson, listClientLessons and plain image
 * and file checks. Each slot builds its own EngineTestServices: message boxes are recorded in
 * t.boxes.shown, and t.boxes.answers supplies the replies to questions. The last tests carry saved
 * lessons into frmStartUp, to check that My lessons lists them for the module that plays their
 * kind and that starting one plays from its own folder.
 */
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <sys/stat.h>

#include "content/Cipher.h"
#include "engine/LessonSession.h"
#include "maker/ClientLessons.h"
#include "maker/MadeLesson.h"
#include "sound/WaveFile.h"
#include "support/EngineTestServices.h"
#include "ui/screens/ChoiceLabel.h"
#include "ui/screens/LessonMaker.h"
#include "ui/screens/MyLessons.h"
#include "ui/screens/Reading.h"
#include "ui/screens/frmStartUp.h"

using namespace tutor;
using namespace tutor::ui;
using tutor::testing::EngineTestServices;

namespace {

// Screens are saved as pictures when TUTOR_SHOTS names a folder (for looking at them).
void shoot(QWidget& w, const QString& name)
{
    // The variable is read on each call, so when it is unset or empty nothing is written and
    // ordinary runs leave no pictures behind.
    const QByteArray folder = qgetenv("TUTOR_SHOTS");
    if (!folder.isEmpty())
        w.grab().save(QString::fromLocal8Bit(folder) + "/" + name + ".png");
}

// Returns only the permission bits, so 0700 is a folder only its owner can use and 0600 a file
// only its owner can read and write; a path that cannot be stat'ed leaves the zeroed struct and
// gives 0.
mode_t modeOf(const QString& path)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 0777;
}

// The fixtures a therapist brings: photos of several shapes and formats, a drawing, a voice.
struct Media {
    QString dir;
    QString wide;    // 640x360 JPEG, red
    QString tall;    // 150x300 PNG with a transparent half
    QString drawing; // SVG, green square
    QString voice;   // WAV
    // Three refused inputs: plain text saved as .jpg, a .wav holding only the RIFF tag, and a .txt
    // note.
    QString notPicture;
    QString notWave;
    QString notRecording;
    // All files are written at construction, after making the folder; the names carry spaces and
    // capitals, and the tests read them back renamed, e.g. "tom says.wav" as tom_says.wav and
    // "family photo.jpg" as family_photo.bmp.
    explicit Media(const QString& folder)
        : dir(folder)
    {
        QDir().mkpath(dir);
        wide = dir + "/family photo.jpg";
        // A solid fill keeps the centre of the saved BMP well above 200 red even after JPEG loss
        // and scaling.
        QImage w(640, 360, QImage::Format_RGB32);
        w.fill(QColor(220, 0, 0));
        w.save(wide, "JPEG");
        tall = dir + "/Tom.png";
        // Only the top 150x150 is painted blue; the bottom half stays transparent, so the saved
        // picture shows both the fitting and what transparency becomes.
        QImage t(150, 300, QImage::Format_ARGB32);
        t.fill(Qt::transparent);
        QPainter(&t).fillRect(0, 0, 150, 150, QColor(0, 0, 220));
        t.save(tall, "PNG");
        drawing = dir + "/leaf.svg";
        QFile svg(drawing);
        svg.open(QIODevice::WriteOnly);
        // A vector drawing the maker must render to pixels rather than copy.
        svg.write("<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
                  "<rect width='10' height='10' fill='#00c000'/></svg>");
        svg.close();
        voice = dir + "/tom says.wav";
        // 2205 samples at 22050 Hz, one channel, is 0.1 s of constant level 1000; the error text
        // is not looked at.
        const std::vector<std::int16_t> samples(2205, 1000);
        std::string error;
        replaceFileAtomically(voice.toStdString(), pcmWaveBytes(samples, 22050, 1), error);
        notPicture = dir + "/holiday.jpg";
        QFile np(notPicture);
        np.open(QIODevice::WriteOnly);
        np.write("this is a letter, not a photo");
        np.close();
        notWave = dir + "/voice.wav";
        QFile nw(notWave);
        nw.open(QIODevice::WriteOnly);
        // It opens with the tag a wave file begins with but has no header after it, so a check of
        // the name or the first bytes alone would take it.
        nw.write("RIFF but nothing after it");
        nw.close();
        notRecording = dir + "/notes.txt";
        QFile nr(notRecording);
        nr.open(QIODevice::WriteOnly);
        nr.write("notes");
        nr.close();
    }
};

// Making the cell current first matches a therapist clicking into it; the row must exist already,
// row 0 from the start and later rows from cmdAddItem or addItem.
void setCell(LessonMaker& maker, int row, int column, const QString& text)
{
    maker.tblItems->setCurrentCell(row, column);
    maker.tblItems->item(row, column)->setText(text);
}

// Relies on the combo's entries following MadeLessonKind's order; a reopened PictureMatching
// lesson shows index 0, so that kind is the first entry.
void chooseKind(LessonMaker& maker, MadeLessonKind kind)
{
    const int index = static_cast<int>(kind);
    maker.cboKind->setCurrentIndex(index);
}

// Six pictures of a family: three photos imported, each shown twice, one recording.
void makeFamilyLesson(LessonMaker& maker, const Media& media)
{
    chooseKind(maker, MadeLessonKind::PictureMatching);
    maker.txtTitle->setFocus();
    // The comma and capitals in the title show up in the folder name, family-and-home.
    QTest::keyClicks(maker.txtTitle, "Family, and home");
    const QStringList words = {"Tom", "Anna", "garden", "Rex", "kitchen", "Tim"};
    const QString pictures[] = {media.tall, media.wide, media.drawing, media.tall, media.wide, media.drawing};
    // Pictures repeat every three rows, so rows 0 and 3 share Tom.png and the saved lesson can be
    // checked for one copy per distinct photo.
    for (int r = 0; r < words.size(); ++r) {
        if (r > 0)
            QTest::mouseClick(maker.cmdAddItem, Qt::LeftButton);
        setCell(maker, r, LessonMaker::ColWord, words[r]);
        QVERIFY(maker.importPicture(r, pictures[r]));
    }
    // Only row 0 gets a recording; the other rows stay on "computer voice", as the reopened table
    // shows.
    QVERIFY(maker.importRecording(0, media.voice));
}

} // namespace

// Slots are declared here and defined below; each one makes its own services, media folder and
// maker.
class TestLessonMaker : public QObject {
    Q_OBJECT
private slots:
    void aPictureLessonIsSavedOwnerOnlyWithLessonPicturesAndReadsBack();
    void whatIsWrongIsSaidInPlainWordsAndNothingIsSaved();
    void filesThatAreNotPicturesOrRecordingsAreRefused_data();
    void filesThatAreNotPicturesOrRecordingsAreRefused();
    void anOggRecordingBecomesAWave();
    void everyKindShowsItsOwnColumnsAndSavesItsLines_data();
    void everyKindShowsItsOwnColumnsAndSavesItsLines();
    void deletingAsksFirst();
    void aNewLessonLeftUnsavedLeavesNoFolder();
    void exportThenImportGivesAnotherClientTheSameLesson();
    void aHostileImportIsRefusedInPlainWords();
    void everyControlIsReachableByKeyboardAndNamed();
    void typingIntoACellWritesIt();
    void theMenuOffersTheMakerAndListsMyLessonsOfThisModule();
    void aLessonOfMyLessonsStartsWithItsOwnFolder();
};

void TestLessonMaker::aPictureLessonIsSavedOwnerOnlyWithLessonPicturesAndReadsBack()
{
    // Checks the saved layout end to end: folder name and mode, the enciphered lesson file, shared
    // picture files, distractors, 320x320 BMPs and owner-only file modes, then a reopen and a
    // re-save.
    EngineTestServices t(1);
    const Media media(t.home.root() + "/media");
    const std::string clients = t.home.clientsDir().toStdString();
    LessonMaker maker(t.services, clients, "1");
    maker.show();
    makeFamilyLesson(maker, media);
    // The wrong choices are drawn at save from the lesson's words and the library's.
    QVERIFY(maker.saveLesson());
    // The status text is the failure message, so a refused save says why.
    QVERIFY2(!maker.hasUnsavedChanges(), qPrintable(maker.statusText()));
    QVERIFY(maker.statusText().contains("My lessons"));
    shoot(maker, "lesson-maker-saved");

    const std::string folder = maker.folder();
    // The title becomes a lowercase folder name with ", " and spaces as single hyphens, under
    // lessons/<client number>/.
    QCOMPARE(QString::fromStdString(folder), QString::fromStdString(clients + "lessons/1/family-and-home/"));
    const auto entries = listClientLessons(clients, "1");
    QCOMPARE(entries.size(), std::size_t(1));
    QCOMPARE(entries[0].title, std::string("Family, and home"));
    QCOMPARE(modeOf(QString::fromStdString(folder)), mode_t(0700));

    MakerError error;
    // Reading back with kDefaultCipherKey shows the lesson is written under that key.
    const auto read = readMadeLesson(folder, kDefaultCipherKey, &error);
    QVERIFY2(read, error.text.c_str());
    QCOMPARE(read->items.size(), std::size_t(6));
    QCOMPARE(read->items[0].recording, std::string("tom_says.wav"));
    // The same photo twice is one file.
    QCOMPARE(read->items[0].picture, read->items[3].picture);
    QCOMPARE(read->items[0].picture, std::string("Tom.bmp"));
    QCOMPARE(read->items[1].picture, std::string("family_photo.bmp"));
    QCOMPARE(read->items[2].picture, std::string("leaf.bmp"));
    // Every item gets at least one wrong choice, and none of them equals its own word, whatever
    // the case.
    for (const MadeItem& item : read->items) {
        QVERIFY(!item.distractors.empty());
        for (const std::string& d : item.distractors)
            QVERIFY2(QString::fromStdString(d).compare(QString::fromStdString(item.word), Qt::CaseInsensitive) != 0,
                     d.c_str());
    }
    // Pictures are the library's: 320x320 BMP, the whole photo fitted in, white around it.
    for (const char* name : {"Tom.bmp", "family_photo.bmp", "leaf.bmp"}) {
        const QString path = QString::fromStdString(folder) + name;
        QImageReader reader(path);
        QCOMPARE(reader.format(), QByteArray("bmp"));
        const QImage image = reader.read();
        QCOMPARE(image.size(), QSize(320, 320));
        QCOMPARE(modeOf(path), mode_t(0600));
    }
    // Tom.png is 150x300, so it is scaled to 320 high and 160 wide and centred at x 80 to 240:
    // (160,40) lies in the blue top half, (160,280) in the former transparent half, now white, and
    // (20,160) in the white margin to its left.
    const QImage tom(QString::fromStdString(folder) + "Tom.bmp");
    QCOMPARE(tom.pixelColor(160, 40), QColor(0, 0, 220));  // the blue top half, enlarged
    QCOMPARE(tom.pixelColor(160, 280), QColor(Qt::white)); // transparency on white
    QCOMPARE(tom.pixelColor(20, 160), QColor(Qt::white));  // beside the tall photo
    // The 640x360 photo is scaled to 320x180 and centred at y 70 to 250, so (160,20) is white
    // margin and (160,160) red; red is checked against a bound because JPEG is lossy.
    const QImage wide(QString::fromStdString(folder) + "family_photo.bmp");
    QCOMPARE(wide.pixelColor(160, 20), QColor(Qt::white)); // above the wide photo
    QVERIFY(wide.pixelColor(160, 160).red() > 200);
    const QImage leaf(QString::fromStdString(folder) + "leaf.bmp");
    // The 10x10 square scales to the whole 320x320 frame, so even a corner pixel is green.
    QVERIFY(leaf.pixelColor(5, 5).green() > 180); // a drawing fills the frame
    for (const char* name : {"lesson.txt", "about.txt", "tom_says.wav"})
        QCOMPARE(modeOf(QString::fromStdString(folder) + name), mode_t(0600));

    // A second visit opens it as it was, and an edit saves into the same folder.
    LessonMaker again(t.services, clients, "1");
    QCOMPARE(again.lstLessons->count(), 1);
    QCOMPARE(again.lstLessons->item(0)->text(), QString("Family, and home"));
    QVERIFY(again.openLesson(folder));
    QCOMPARE(again.txtTitle->text(), QString("Family, and home"));
    QCOMPARE(again.cboKind->currentIndex(), 0);
    QCOMPARE(again.tblItems->rowCount(), 6);
    QCOMPARE(again.tblItems->item(5, LessonMaker::ColWord)->text(), QString("Tim"));
    QCOMPARE(again.tblItems->item(0, LessonMaker::ColRecording)->text(), QString("tom_says.wav"));
    // A row without its own recording shows "computer voice" in the recording column.
    QCOMPARE(again.tblItems->item(1, LessonMaker::ColRecording)->text(), QString("computer voice"));
    setCell(again, 5, LessonMaker::ColWord, "Timothy");
    QVERIFY(again.hasUnsavedChanges());
    QVERIFY(again.saveLesson());
    QCOMPARE(again.folder(), folder);
    QCOMPARE(readMadeLesson(folder, kDefaultCipherKey, &error)->items[5].word, std::string("Timothy"));
    QCOMPARE(listClientLessons(clients, "1").size(), std::size_t(1));
}

void TestLessonMaker::whatIsWrongIsSaidInPlainWordsAndNothingIsSaved()
{
    EngineTestServices t(1);
    const Media media(t.home.root() + "/media");
    const std::string clients = t.home.clientsDir().toStdString();
    LessonMaker maker(t.services, clients, "1");
    // No title is typed, row 1 has a word but no picture, and row 2 is left blank; the save must
    // refuse and name each problem by item number counted from 1.
    chooseKind(maker, MadeLessonKind::PictureMatching);
    setCell(maker, 0, LessonMaker::ColWord, "Tom");
    QVERIFY(maker.importPicture(0, media.tall));
    maker.addItem();
    setCell(maker, 1, LessonMaker::ColWord, "Anna"); // no picture
    maker.addItem();                                 // left empty: not an item
    QVERIFY(!maker.saveLesson());
    QCOMPARE(t.boxes.shown.back().title, std::string("Lesson not saved"));
    const QString said = QString::fromStdString(t.boxes.shown.back().text);
    QVERIFY2(said.contains("The lesson has no title."), qPrintable(said));
    QVERIFY2(said.contains("Item 2: a picture is needed."), qPrintable(said));
    QVERIFY2(!said.contains("Item 3"), qPrintable(said));
    QCOMPARE(maker.statusText(), said);
    QVERIFY(listClientLessons(clients, "1").empty());
    QVERIFY(!QFile::exists(QString::fromStdString(maker.folder()) + "lesson.txt"));
    // Three rows existed before the save; two remain, so the blank row is dropped even though
    // nothing was saved.
    QCOMPARE(maker.tblItems->rowCount(), 2);
}

void TestLessonMaker::filesThatAreNotPicturesOrRecordingsAreRefused_data()
{
    QTest::addColumn<bool>("picture");
    // The body maps 0, 1 and 2 to notPicture, notWave and notRecording; said is the start of the
    // expected box text, and picture picks cmdPicture over cmdRecording.
    QTest::addColumn<int>("file"); // 0 text as .jpg, 1 text as .wav, 2 .txt
    QTest::addColumn<QString>("said");
    QTest::newRow("a letter called .jpg") << true << 0 << "\"holiday.jpg\" is not a picture this program can read";
    QTest::newRow("a text as a recording") << false << 2 << "\"notes.txt\" is not a recording";
    QTest::newRow("a broken wave") << false << 1 << "\"voice.wav\" is not a WAV recording this program can play";
    QTest::newRow("a letter as a recording") << false << 0 << "\"holiday.jpg\" is not a recording";
}

void TestLessonMaker::filesThatAreNotPicturesOrRecordingsAreRefused()
{
    QFETCH(bool, picture);
    QFETCH(int, file);
    QFETCH(QString, said);
    EngineTestServices t(1);
    const Media media(t.home.root() + "/media");
    const std::string clients = t.home.clientsDir().toStdString();
    LessonMaker maker(t.services, clients, "1");
    // The swapped-in chooser returns the file at once, so the button runs its full path with no
    // real dialog.
    const QString path = file == 0 ? media.notPicture : file == 1 ? media.notWave : media.notRecording;
    // Through the button, as the therapist does it.
    maker.chooseOpenFile = [&](const QString&, const QString&) { return path; };
    // The current row decides which item the file would go to.
    maker.tblItems->setCurrentCell(0, LessonMaker::ColWord);
    QTest::mouseClick(picture ? maker.cmdPicture : maker.cmdRecording, Qt::LeftButton);
    QVERIFY(!t.boxes.shown.empty());
    QVERIFY2(QString::fromStdString(t.boxes.shown.back().text).startsWith(said),
             t.boxes.shown.back().text.c_str());
    QVERIFY(maker.lesson().items[0].picture.empty());
    QVERIFY(maker.lesson().items[0].recording.empty());
    // A refused file must leave no lesson folder behind: lessons/1 is absent or empty.
    QVERIFY(!QDir(QString::fromStdString(clients + "lessons/1")).exists()
            || QDir(QString::fromStdString(clients + "lessons/1")).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot));
}

void TestLessonMaker::anOggRecordingBecomesAWave()
{
    EngineTestServices t(1);
    const std::string clients = t.home.clientsDir().toStdString();
    LessonMaker maker(t.services, clients, "1");
    const QString ogg = TUTOR_TEST_FIXTURES "/maker/tone.ogg";
    QVERIFY2(maker.importRecording(0, ogg), t.boxes.shown.empty() ? "" : t.boxes.shown.back().text.c_str());
    // The recording keeps its base name with a .wav ending.
    QCOMPARE(maker.lesson().items[0].recording, std::string("tone.wav"));
    // The converted file is already in the maker's folder before any save.
    const auto info = readWaveInfo(maker.folder() + "tone.wav");
    QVERIFY(info);
    QCOMPARE(info->bitsPerSample, 16);
    // The fixture is 0.6 s of tone.
    QVERIFY2(info->durationMs() > 450 && info->durationMs() < 800, qPrintable(QString::number(info->durationMs())));
}

void TestLessonMaker::everyKindShowsItsOwnColumnsAndSavesItsLines_data()
{
    // Per kind: whether the picture column and button show, whether the wrong-choice columns show,
    // the word and sentence typed, and the start expected in lesson.txt.
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("pictureShown");
    QTest::addColumn<bool>("wrongShown");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("line");
    QTest::newRow("naming") << int(MadeLessonKind::Naming) << true << false << "Tom" << ""
                            << "p:Tom.bmp,Tom";
    QTest::newRow("sentence") << int(MadeLessonKind::Sentence) << false << true << "tea"
                              << "I drink ____ every morning." << "I drink ____ every morning.,tea,";
    QTest::newRow("yes-no") << int(MadeLessonKind::YesNo) << false << false << "yes" << "Is Tom your son?"
                            << "Is Tom your son?,yes,no\r\n";
}

void TestLessonMaker::everyKindShowsItsOwnColumnsAndSavesItsLines()
{
    QFETCH(int, kind);
    QFETCH(bool, pictureShown);
    QFETCH(bool, wrongShown);
    QFETCH(QString, word);
    QFETCH(QString, sentence);
    QFETCH(QString, line);
    // Services for module 2, the module this program runs.
    EngineTestServices t(2);
    const Media media(t.home.root() + "/media");
    const std::string clients = t.home.clientsDir().toStdString();
    LessonMaker maker(t.services, clients, "1");
    maker.show();
    chooseKind(maker, static_cast<MadeLessonKind>(kind));
    QCOMPARE(maker.lesson().kind, static_cast<MadeLessonKind>(kind));
    // Picture and sentence columns exclude each other: each kind shows exactly one of them.
    QCOMPARE(!maker.tblItems->isColumnHidden(LessonMaker::ColPicture), pictureShown);
    QCOMPARE(!maker.tblItems->isColumnHidden(LessonMaker::ColSentence), !pictureShown);
    // Only the sentence kind shows wrong-choice columns.
    QCOMPARE(!maker.tblItems->isColumnHidden(LessonMaker::ColWrong1), wrongShown);
    QCOMPARE(maker.cmdPicture->isVisible(), pictureShown);
    QTest::keyClicks(maker.txtTitle, "Kind test");
    setCell(maker, 0, LessonMaker::ColWord, word);
    if (!sentence.isEmpty())
        setCell(maker, 0, LessonMaker::ColSentence, sentence);
    if (pictureShown)
        QVERIFY(maker.importPicture(0, media.tall));
    if (static_cast<MadeLessonKind>(kind) == MadeLessonKind::Sentence) {
        // Another item's word is a wrong choice for this one.
        maker.addItem();
        setCell(maker, 1, LessonMaker::ColWord, "milk");
        setCell(maker, 1, LessonMaker::ColSentence, "The ____ is cold.");
    }
    QVERIFY2(maker.saveLesson(), qPrintable(maker.statusText()));
    // This program runs module 2: a picture lesson is on module 1's menu.
    QVERIFY2(maker.statusText().endsWith(pictureShown ? "on the main menu of module 1." : "under \"My lessons\"."),
             qPrintable(maker.statusText()));
    // The file is read as UTF-8 and only its start compared, so the second sentence item does not
    // affect the match.
    QFile file(QString::fromStdString(maker.folder()) + "lesson.txt");
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(file.readAll());
    QVERIFY2(written.startsWith(line), qPrintable(written));
}

void TestLessonMaker::deletingAsksFirst()
{
    EngineTestServices t(1);
    const Media media(t.home.root() + "/media");
    const std::string clients = t.home.clientsDir().toStdString();
    LessonMaker maker(t.services, clients, "1");
    makeFamilyLesson(maker, media);
    QVERIFY(maker.saveLesson());
    const QString folder = QString::fromStdString(maker.folder());

    // Each question takes the next queued answer; No must leave folder and list as they were.
    t.boxes.answers = {vbNo};
    QTest::mouseClick(maker.cmdDelete, Qt::LeftButton);
    QCOMPARE(t.boxes.shown.back().title, std::string("Delete lesson"));
    QVERIFY(QString::fromStdString(t.boxes.shown.back().text).contains("\"Family, and home\""));
    // The low three bits of the style hold the button set, Yes and No here.
    QCOMPARE(t.boxes.shown.back().style & 7, int(vbYesNo));
    QCOMPARE(t.boxes.shown.back().style & vbDefaultButton2, int(vbDefaultButton2)); // No is the default
    QVERIFY(QFile::exists(folder + "lesson.txt"));
    QCOMPARE(maker.lstLessons->count(), 1);

    t.boxes.answers = {vbYes};
    QTest::mouseClick(maker.cmdDelete, Qt::LeftButton);
    // Yes removes the whole folder, empties the list, forgets the folder and disables Delete.
    QVERIFY(!QDir(folder).exists());
    QCOMPARE(maker.lstLessons->count(), 0);
    QVERIFY(listClientLessons(clients, "1").empty());
    QVERIFY(maker.folder().empty());
    QVERIFY(!maker.cmdDelete->isEnabled());
}

void TestLessonMaker::aNewLessonLeftUnsavedLeavesNoFolder()
{
    EngineTestServices t(1);
    const Media media(t.home.root() + "/media");
    const std::string clients = t.home.clientsDir().toStdString();
    const QString lessons = QString::fromStdString(clients + "lessons/1");
    {
        LessonMaker maker(t.services, clients, "1");
        maker.show();
        QTest::keyClicks(maker.txtTitle, "Half done");
        QVERIFY(maker.importPicture(0, media.wide));
        // Importing a picture makes the new lesson's folder at once, before any save.
        QVERIFY(QDir(QString::fromStdString(maker.folder())).exists());
        // Close, and do not save.
        t.boxes.answers = {vbNo};
        QTest::mouseClick(maker.cmdClose, Qt::LeftButton);
        QVERIFY(!maker.isVisible());
        QCOMPARE(t.boxes.shown.back().text, std::string("Save the changes to \"Half done\" first?"));
        QVERIFY(QDir(lessons).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot));
    }
    {
        // Cancel keeps the maker open with the work in it.
        LessonMaker maker(t.services, clients, "1");
        maker.show();
        QTest::keyClicks(maker.txtTitle, "Still here");
        // Cancel keeps the window and the typed title.
        t.boxes.answers = {vbCancel};
        QTest::mouseClick(maker.cmdClose, Qt::LeftButton);
        QVERIFY(maker.isVisible());
        QCOMPARE(maker.txtTitle->text(), QString("Still here"));
    }
    // The second maker only had a title typed, so it never made a folder.
    QVERIFY(QDir(lessons).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot));
}

void TestLessonMaker::exportThenImportGivesAnotherClientTheSameLesson()
{
    EngineTestServices t(1);
    const Media media(t.home.root() + "/media");
    const std::string clients = t.home.clientsDir().toStdString();
    LessonMaker maker(t.services, clients, "1");
    makeFamilyLesson(maker, media);
    // The chooser returns a path without extension; the maker adds .zip, as the check below
    // expects.
    const QString zip = t.home.root() + "/family";
    QString suggested;
    maker.chooseSaveFile = [&](const QString&, const QString& s, const QString&) {
        suggested = s;
        return zip;
    };
    // Export saves what is not saved yet.
    QTest::mouseClick(maker.cmdExport, Qt::LeftButton);
    QVERIFY2(QFile::exists(zip + ".zip"), qPrintable(maker.statusText()));
    // The suggested name is the lesson's folder name with .zip.
    QVERIFY(suggested.endsWith("/family-and-home.zip"));
    QVERIFY(!maker.hasUnsavedChanges());

    // Client "2" imports, so the copy lands under lessons/2 with the same folder name.
    LessonMaker other(t.services, clients, "2");
    other.chooseOpenFile = [&](const QString&, const QString&) { return zip + ".zip"; };
    QTest::mouseClick(other.cmdImport, Qt::LeftButton);
    QCOMPARE(other.lstLessons->count(), 1);
    QCOMPARE(other.txtTitle->text(), QString("Family, and home"));
    QCOMPARE(QString::fromStdString(other.folder()), QString::fromStdString(clients + "lessons/2/family-and-home/"));
    const QDir from(QString::fromStdString(maker.folder()));
    const QDir to(QString::fromStdString(other.folder()));
    // Same file names and the same bytes, the enciphered lesson file included.
    QCOMPARE(to.entryList(QDir::Files), from.entryList(QDir::Files));
    for (const QString& name : from.entryList(QDir::Files)) {
        QFile a(from.filePath(name));
        QFile b(to.filePath(name));
        QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        QVERIFY2(a.readAll() == b.readAll(), qPrintable(name));
    }
}

void TestLessonMaker::aHostileImportIsRefusedInPlainWords()
{
    EngineTestServices t(1);
    const std::string clients = t.home.clientsDir().toStdString();
    LessonMaker maker(t.services, clients, "1");
    // A text file named .zip; importLesson is called directly so its result can be checked, and
    // the list must stay empty.
    const QString notZip = t.home.root() + "/lesson.zip";
    QFile f(notZip);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("not a zip");
    f.close();
    maker.chooseOpenFile = [&](const QString&, const QString&) { return notZip; };
    QVERIFY(!maker.importLesson());
    QCOMPARE(t.boxes.shown.back().title, std::string("Import"));
    QVERIFY2(QString::fromStdString(t.boxes.shown.back().text).contains("was not taken: it is not a lesson zip"),
             t.boxes.shown.back().text.c_str());
    QCOMPARE(maker.lstLessons->count(), 0);
}

void TestLessonMaker::everyControlIsReachableByKeyboardAndNamed()
{
    EngineTestServices t(1);
    LessonMaker maker(t.services, t.home.clientsDir().toStdString(), "1");
    maker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&maker));
    // Sixteen controls, each needing an accessible name and Tab focus.
    const QList<QWidget*> controls = {maker.lstLessons, maker.cmdNew,      maker.cmdDelete,       maker.cmdExport,
                                      maker.cmdImport,  maker.cboKind,     maker.txtTitle,        maker.tblItems,
                                      maker.cmdAddItem, maker.cmdRemoveItem, maker.cmdPicture,    maker.cmdRecording,
                                      maker.cmdNoRecording, maker.cmdWrongChoices, maker.cmdSave, maker.cmdClose};
    for (QWidget* w : controls) {
        QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
        QVERIFY2(w->focusPolicy() & Qt::TabFocus, qPrintable(w->objectName()));
    }
    // Tab goes round every enabled control without a trap.
    QSet<QWidget*> reached;
    maker.lstLessons->setFocus();
    // Forty Tabs is more than twice the sixteen controls, so a focus loop that traps on a few
    // would leave others unreached; only enabled, visible controls must be reached.
    for (int i = 0; i < 40; ++i) {
        // Focus is recorded before each Tab, so the starting list counts as reached.
        reached.insert(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    for (QWidget* w : controls)
        if (w->isEnabled() && w->isVisible())
            QVERIFY2(reached.contains(w), qPrintable(w->objectName()));
    // Text a therapist reads is large.
    QVERIFY(maker.txtTitle->font().pointSizeF() >= 14);
    QVERIFY(maker.cmdSave->height() >= 44);
}

void TestLessonMaker::typingIntoACellWritesIt()
{
    EngineTestServices t(1);
    LessonMaker maker(t.services, t.home.clientsDir().toStdString(), "1");
    maker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&maker));
    // Activating the window lets key clicks reach the focused widget.
    QApplication::setActiveWindow(&maker);
    maker.tblItems->setFocus();
    maker.tblItems->setCurrentCell(0, LessonMaker::ColWord);
    // Focus is read again for each key, since typing can open a cell editor that takes focus; the
    // byte array holds the six letters without a terminator.
    for (const char c : QByteArray("garden")) {
        QWidget* target = QApplication::focusWidget();
        QVERIFY(target);
        QTest::keyClick(target, c);
    }
    // Return ends the edit, and the text reaches the table through the event loop, hence the QTRY
    // below.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The editor hands its text over from the event loop.
    QTRY_COMPARE(maker.tblItems->item(0, LessonMaker::ColWord)->text(), QString("garden"));
    // The lesson model follows the table, and the edit counts as unsaved.
    QCOMPARE(maker.lesson().items[0].word, std::string("garden"));
    QVERIFY(maker.hasUnsavedChanges());
}

void TestLessonMaker::theMenuOffersTheMakerAndListsMyLessonsOfThisModule()
{
    EngineTestServices t(1);
    const std::string clients = t.home.clientsDir().toStdString();
    // The services hold a pointer to this string, so changing it later switches the client the
    // menu sees.
    std::string number = "3";
    t.services.clientNumber = &number;
    t.services.clientsFolder = [&] { return clients; };
    // One lesson of each kind, made as the maker makes them.
    const Media media(t.home.root() + "/media");
    // Lessons are made directly with the library's folder and save functions, one of each kind,
    // without a maker window.
    for (const auto& [title, kind] : std::vector<std::pair<std::string, MadeLessonKind>>{
             {"Zoo names", MadeLessonKind::Naming},
             {"At home", MadeLessonKind::PictureMatching},
             {"Breakfast", MadeLessonKind::Sentence},
             {"About me", MadeLessonKind::YesNo}}) {
        MakerError error;
        const auto folder = createLessonFolder(clients, number, title, &error);
        QVERIFY(folder);
        MadeLesson lesson;
        lesson.title = title;
        lesson.kind = kind;
        MadeItem item{"Tom", "", "", "", {"Tim"}};
        if (kind == MadeLessonKind::Naming || kind == MadeLessonKind::PictureMatching)
            item.picture = *copyMediaInto(*folder, media.wide.toStdString(), &error);
        if (kind == MadeLessonKind::Sentence)
            item.sentence = "____ is here.";
        if (kind == MadeLessonKind::YesNo)
            item = {"yes", "Is it Monday?", "", "", {}};
        lesson.items = {item};
        QVERIFY2(saveMadeLesson(*folder, lesson, kDefaultCipherKey, &error), error.text.c_str());
    }
    frmStartUp menu(t.services);
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QAction* make = menu.findChild<QAction*>("mnuMakeLesson");
    QVERIFY(make);
    QCOMPARE(make->text(), QString("Make a &lesson..."));
    QVERIFY(menu.findChild<QMenu*>("mnuOptions")->actions().contains(make));
    // Module 1 plays the picture kinds, by title.
    MyLessons* mine = menu.myLessons();
    QVERIFY(mine->isVisible());
    QCOMPARE(mine->heading()->text(), QString("My lessons"));
    // Module 1 lists only the two picture kinds, sorted by title: "At home" comes before "Zoo
    // names" although it was made second.
    QCOMPARE(mine->buttons().size(), std::size_t(2));
    QCOMPARE(mine->buttons()[0]->text(), QString("At home"));
    QCOMPARE(mine->buttons()[1]->text(), QString("Zoo names"));
    QCOMPARE(mine->buttons()[0]->accessibleName(), QString("My lesson: At home"));
    shoot(menu, "menu-my-lessons");
    // One choice across both lists.
    QTest::mouseClick(mine->buttons()[1], Qt::LeftButton);
    QVERIFY(mine->buttons()[1]->isChecked());
    QVERIFY(!menu.Option3D1[static_cast<std::size_t>(t.options.gPreviousLesson)]->isChecked());
    QCOMPARE(menu.lblFormTitle->text(), QString("Now click the START LESSON button"));
    QTest::mouseClick(menu.Option3D1[3], Qt::LeftButton);
    QVERIFY(!mine->chosen());

    // Another client without lessons: the heading goes.
    number = "4";
    // Client 4 has no lessons, so the refreshed menu hides the heading.
    menu.refreshMyLessons();
    QVERIFY(!mine->isVisible());

    // Module 2 plays the sentence and yes-no kinds.
    EngineTestServices t2(2);
    // Module 2 over the same client and folder lists the sentence and yes-no lessons, also by
    // title.
    number = "3";
    t2.services.clientNumber = &number;
    t2.services.clientsFolder = [&] { return clients; };
    frmStartUp menu2(t2.services);
    QCOMPARE(menu2.myLessons()->buttons().size(), std::size_t(2));
    QCOMPARE(menu2.myLessons()->buttons()[0]->text(), QString("About me"));
    QCOMPARE(menu2.myLessons()->buttons()[1]->text(), QString("Breakfast"));
}

void TestLessonMaker::aLessonOfMyLessonsStartsWithItsOwnFolder()
{
    EngineTestServices t(1);
    const std::string clients = t.home.clientsDir().toStdString();
    std::string number = "3";
    t.services.clientNumber = &number;
    t.services.clientsFolder = [&] { return clients; };
    const Media media(t.home.root() + "/media");
    frmStartUp menu(t.services);
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QVERIFY(!menu.myLessons()->isVisible());
    // Made in the maker, it is on the menu as soon as it is saved.
    {
        // The lessonsChanged connection is what puts the saved lesson on the menu.
        LessonMaker maker(t.services, clients, number, &menu);
        connect(&maker, &LessonMaker::lessonsChanged, &menu, [&menu] { menu.refreshMyLessons(); });
        makeFamilyLesson(maker, media);
        QVERIFY(maker.saveLesson());
    }
    // The maker is gone by now, and the menu keeps the list its signal refreshed.
    QCOMPARE(menu.myLessons()->buttons().size(), std::size_t(1));
    QRadioButton* family = menu.myLessons()->buttons()[0];
    family->setFocus();
    // Space checks the radio button and Return starts the lesson, which the menu plays in its
    // Reading screen.
    QTest::keyClick(family, Qt::Key_Space);
    QVERIFY(family->isChecked());
    QTest::keyClick(family, Qt::Key_Return);
    Reading* reading = menu.reading();
    QVERIFY(reading);
    const LessonInfo& lesson = reading->session().snapshot().lesson;
    QCOMPARE(lesson.Title, std::string("Family, and home"));
    // DataDir is the client's lesson folder, so pictures and recordings come from there.
    QCOMPARE(lesson.DataDir, clients + "lessons/3/family-and-home/");
    // A picture matching lesson plays as a graphic, multiple-choice lesson.
    QCOMPARE(lesson.IsGraphic, std::int16_t(1));
    QCOMPARE(lesson.IsMultipleChoice, std::int16_t(1));
    QCOMPARE(reading->windowTitle(), QString("Tutor : Family, and home"));
    // Six lines, one for each item made.
    QCOMPARE(reading->session().snapshot().lines.Count, 6);
}

QTEST_MAIN(TestLessonMaker)
#include "tst_lesson_maker.moc"
