/*
 * Records, plays back and saves one wave file. Record opens a QAudioSource and appends each chunk
 * it delivers to the in-memory take. Play copies the take's samples into a QBuffer that a
 * QAudioSink reads. Save writes the take over the file. stopAll is the single teardown path: every
 * action, closing and the destructor run it first, and it sets m_unsaved when a capture ends.
 * updateButtons derives all button states from whether a source or sink exists, whether the take
 * is empty, and m_unsaved.
 */
#include "ui/dialogs/RecorderWindow.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QAudioSource>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMediaDevices>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "app/MessageBoxes.h"
#include "sound/WaveFile.h"

namespace tutor::ui {

namespace {

QAudioFormat recordingFormat()
{
    // Capture and playback use this same format, so the take's raw Int16 samples play back at the
    // rate they were recorded.
    QAudioFormat format;
    format.setSampleRate(RecorderWindow::kSampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

} // namespace

RecorderWindow::RecorderWindow(const QString& wavePath, MessageBoxes& boxes, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_path(QFile::encodeName(wavePath).toStdString())
    , m_boxes(boxes)
    , m_input(QMediaDevices::defaultAudioInput())
{
    const QString name = QFileInfo(wavePath).fileName();
    setWindowTitle(tr("Sound Recorder - %1").arg(name));

    m_file = new QLabel(tr("Recording a new sound for %1").arg(name), this);
    m_status = new QLabel(this);
    m_status->setWordWrap(true);
    m_meter = new QProgressBar(this);
    m_meter->setRange(0, 100);
    m_meter->setTextVisible(false);
    m_meter->setAccessibleName(tr("Sound level"));

    m_record = new QPushButton(tr("&Record"), this);
    m_stop = new QPushButton(tr("&Stop"), this);
    m_play = new QPushButton(tr("&Play"), this);
    m_save = new QPushButton(tr("S&ave"), this);
    m_close = new QPushButton(tr("&Close"), this);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {m_record, m_stop, m_play, m_save, m_close})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_file);
    layout->addWidget(m_meter);
    layout->addWidget(m_status);
    layout->addLayout(buttons);

    connect(m_record, &QPushButton::clicked, this, [this] { record(); });
    // Reports a finished take's length: a durationMs of 1500 is shown as "1.5 seconds".
    connect(m_stop, &QPushButton::clicked, this, [this] {
        stopAll();
        if (!m_take.empty())
            setStatus(tr("Recorded %1 seconds. Press Play to listen to it, or Save to keep it.")
                          .arg(m_take.durationMs() / 1000.0, 0, 'f', 1));
    });
    connect(m_play, &QPushButton::clicked, this, [this] { play(); });
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);

    setStatus(m_input.isNull() ? tr("No microphone was found. Connect one, then open the recorder again.")
                               : tr("Press Record and speak. Press Stop when you have finished."));
    updateButtons();
    resize(460, sizeHint().height());
}

RecorderWindow::~RecorderWindow()
{
    stopAll();
}

void RecorderWindow::setInputDevice(const QAudioDevice& device)
{
    m_input = device;
    updateButtons();
}

QString RecorderWindow::status() const
{
    return m_status->text();
}

int RecorderWindow::level() const
{
    return m_meter->value();
}

void RecorderWindow::setStatus(const QString& text)
{
    m_status->setText(text);
}

void RecorderWindow::updateButtons()
{
    // Busy means a capture or playback object exists. While busy, only Stop is enabled. Otherwise
    // Record also needs an input device, Play needs a non-empty take, and Save needs an unsaved
    // one.
    const bool busy = m_source || m_sink;
    m_record->setEnabled(!busy && !m_input.isNull());
    m_stop->setEnabled(busy);
    m_play->setEnabled(!busy && !m_take.empty());
    m_save->setEnabled(!busy && m_unsaved);
}

void RecorderWindow::record()
{
    // Any capture or playback is ended first, so at most one QAudioSource or QAudioSink exists at
    // a time. The old take is dropped before the new one starts.
    stopAll();
    m_take.clear();
    m_source = new QAudioSource(m_input, recordingFormat(), this);
    m_sourceIo = m_source->start();
    // On failure the source is deleted and both pointers are reset, so updateButtons does not see
    // the window as busy.
    if (!m_sourceIo || m_source->error() != QAudio::NoError) {
        delete m_source;
        m_source = nullptr;
        m_sourceIo = nullptr;
        setStatus(tr("The microphone could not be opened."));
        updateButtons();
        return;
    }
    connect(m_sourceIo, &QIODevice::readyRead, this, [this] { readSamples(); });
    // A new take counts as unsaved only once stopAll finds samples in it.
    m_unsaved = false;
    setStatus(tr("Recording... Press Stop when you have finished."));
    updateButtons();
}

void RecorderWindow::readSamples()
{
    if (!m_sourceIo)
        return;
    // An empty read leaves the meter as it was. Otherwise the value returned by append becomes the
    // 0..100 meter value.
    const QByteArray chunk = m_sourceIo->readAll();
    if (!chunk.isEmpty())
        m_meter->setValue(m_take.append(chunk.constData(), static_cast<std::size_t>(chunk.size())));
}

void RecorderWindow::stopAll()
{
    if (m_source) {
        // Whatever is still buffered is read before stopping, so the end of the recording is kept.
        readSamples();
        m_source->stop();
        delete m_source;
        m_source = nullptr;
        m_sourceIo = nullptr;
        m_meter->setValue(0);
        // m_unsaved changes only when a capture ends, so stopping playback leaves it alone.
        m_unsaved = !m_take.empty();
    }
    if (m_sink) {
        m_sink->stop();
        delete m_sink;
        m_sink = nullptr;
    }
    m_playbackBuffer.close();
    updateButtons();
}

void RecorderWindow::play()
{
    stopAll();
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    if (output.isNull()) {
        setStatus(tr("No speakers were found to play the recording."));
        return;
    }
    const auto& samples = m_take.samples();
    // The samples are copied as raw bytes, two per sample: 16000 samples, one second at 16 kHz
    // mono, become 32000 bytes.
    m_playback = QByteArray(reinterpret_cast<const char*>(samples.data()),
                            static_cast<qsizetype>(samples.size() * sizeof(std::int16_t)));
    m_playbackBuffer.setBuffer(&m_playback);
    m_playbackBuffer.open(QIODevice::ReadOnly);
    m_sink = new QAudioSink(output, recordingFormat(), this);
    // IdleState arrives when the buffer runs out. stopAll is queued rather than called directly,
    // so the sink is not deleted inside its own signal.
    connect(m_sink, &QAudioSink::stateChanged, this, [this](QAudio::State state) {
        if (state == QAudio::IdleState)
            QMetaObject::invokeMethod(this, [this] { stopAll(); }, Qt::QueuedConnection);
    });
    m_sink->start(&m_playbackBuffer);
    updateButtons();
}

void RecorderWindow::save()
{
    stopAll();
    if (m_take.empty())
        return;
    std::string error;
    // On failure the take and m_unsaved stay as they are, so Save can be tried again, and closing
    // still asks before discarding the take.
    if (!replaceFileAtomically(m_path, m_take.waveBytes(), error)) {
        m_boxes.show("The recording could not be saved, and the old sound was kept: " + error, vbExclamation,
                     "Sound Recorder");
        return;
    }
    m_unsaved = false;
    setStatus(tr("Saved. The new sound will be heard from now on."));
    updateButtons();
}

void RecorderWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
}

void RecorderWindow::setTakeForTest(const RecordingTake& take)
{
    stopAll();
    m_take = take;
    m_unsaved = !m_take.empty();
    updateButtons();
}

void RecorderWindow::closeEvent(QCloseEvent* event)
{
    // Stopping first lets a running capture's samples count towards m_unsaved before the question
    // is asked.
    stopAll();
    if (m_unsaved &&
        m_boxes.show("The new recording has not been saved. Close without saving it?", vbYesNo | vbQuestion,
                     "Sound Recorder") != vbYes) {
        event->ignore();
        return;
    }
    event->accept();
}

} // namespace tutor::ui
