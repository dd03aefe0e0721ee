#include "ui/platform/SpeechFlite.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "app/SystemMessages.h"
#include "sound/VoiceShaping.h"

extern "C" {
#include <flite/cst_audio.h>
#include <flite/flite.h>
}

#include <dlfcn.h>

namespace tutor::ui {

namespace {

// The engine is loaded when the program first speaks, not when it starts: its voices are
// several megabytes each, and most sessions open the client screen and the menu long before
// anything is said (or never speak at all). Only the voice asked for is loaded.
struct FliteEngine {
    using RegisterVoice = cst_voice* (*)(const char*);
    int (*init)() = nullptr;
    cst_audio_streaming_info* (*newStreamingInfo)() = nullptr;
    cst_val* (*streamingInfoVal)(const cst_audio_streaming_info*) = nullptr;
    void (*featSet)(cst_features*, const char*, const cst_val*) = nullptr;
    void (*featSetFloat)(cst_features*, const char*, float) = nullptr;
    int (*featRemove)(cst_features*, const char*) = nullptr;
    float (*textToSpeech)(const char*, cst_voice*, const char*) = nullptr;
    std::map<std::string, RegisterVoice> voices; // those loaded so far
    bool loaded = false;

    template <typename F>
    static bool find(void* library, const char* name, F& function)
    {
        function = reinterpret_cast<F>(dlsym(library, name));
        return function != nullptr;
    }

    bool load()
    {
        // Global, so the voice libraries find the engine's symbols in it.
        void* library = dlopen("libflite.so.1", RTLD_NOW | RTLD_GLOBAL);
        if (!library)
            return false;
        loaded = find(library, "flite_init", init) && find(library, "new_audio_streaming_info", newStreamingInfo)
                 && find(library, "audio_streaming_info_val", streamingInfoVal)
                 && find(library, "feat_set", featSet) && find(library, "feat_set_float", featSetFloat)
                 && find(library, "feat_remove", featRemove)
                 && find(library, "flite_text_to_speech", textToSpeech);
        if (loaded)
            init();
        return loaded;
    }

    // The voice's register function, its library loaded at the first call; null when the
    // voice is not installed.
    RegisterVoice voice(const std::string& name)
    {
        const auto known = voices.find(name);
        if (known != voices.end())
            return known->second;
        RegisterVoice function = nullptr;
        const std::string file = "libflite_cmu_us_" + name + ".so.1";
        if (void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL))
            find(library, ("register_cmu_us_" + name).c_str(), function);
        voices[name] = function;
        return function;
    }
};

// The engine's voices by name, in the order the settings list them.
const std::vector<std::string>& voiceList()
{
    static const std::vector<std::string> names = {"slt", "kal", "kal16", "awb", "rms"};
    return names;
}

std::mutex& engineLock()
{
    static std::mutex lock;
    return lock;
}

// Call with the engine lock held. Null when the library is not installed.
FliteEngine* engine()
{
    static FliteEngine flite;
    static const bool loaded = flite.load();
    return loaded ? &flite : nullptr;
}

// A voice is fetched by its register function each time it speaks, not kept: the function
// returns the voice already made, or makes it again if something else in the program (the
// toolkit's own speech plug-in) has unregistered it. The engine keeps state in its voices
// while it speaks, so only one utterance is made at a time, whichever voice says it.
// Call with the engine lock held.
cst_voice* voiceNamed(const std::string& name)
{
    FliteEngine* flite = engine();
    if (!flite)
        return nullptr;
    const auto& names = voiceList();
    const bool known = std::find(names.begin(), names.end(), name) != names.end();
    FliteEngine::RegisterVoice make = flite->voice(known ? name : SpeechFlite::kDefaultVoice);
    if (!make && known && name != SpeechFlite::kDefaultVoice)
        make = flite->voice(SpeechFlite::kDefaultVoice);
    return make ? make(nullptr) : nullptr;
}

constexpr int kMarginMs = 500;

} // namespace

// The worker thread's side: the utterance asked for, and the samples made for it so far.
struct SpeechFlite::Worker {
    std::mutex mutex;
    std::condition_variable wake;
    bool quit = false;
    struct Job {
        std::string text;
        std::string voice;
        double stretch = 1.0;
    };
    std::optional<Job> job;
    // Bumped by every new utterance and by stop: the utterance being made checks it between
    // pieces and gives up once it has changed.
    std::atomic<quint64> generation{0};
    // For the current generation: what is made and not yet taken, its rate, and whether the
    // engine has finished.
    QByteArray made;
    int sampleRate = 0;
    bool done = true;
    QObject* notify = nullptr;

    struct Piece {
        Worker* worker;
        quint64 generation;
        std::optional<LeadingSilenceTrim> trim;
        std::vector<std::int16_t> play;
    };

    static int onPiece(const cst_wave* w, int start, int size, int, cst_audio_streaming_info* info)
    {
        auto* piece = static_cast<Piece*>(info->userdata);
        Worker& self = *piece->worker;
        if (self.generation.load() != piece->generation)
            return CST_AUDIO_STREAM_STOP;
        if (!piece->trim)
            piece->trim.emplace(w->sample_rate);
        piece->play.clear();
        piece->trim->feed(w->samples + start, static_cast<std::size_t>(std::max(size, 0)), piece->play);
        if (piece->play.empty())
            return CST_AUDIO_STREAM_CONT;
        bool first = false;
        {
            std::lock_guard lock(self.mutex);
            if (self.generation.load() != piece->generation)
                return CST_AUDIO_STREAM_STOP;
            first = self.made.isEmpty();
            self.sampleRate = w->sample_rate;
            self.made.append(reinterpret_cast<const char*>(piece->play.data()),
                             static_cast<qsizetype>(piece->play.size() * sizeof(std::int16_t)));
        }
        // Wake the window thread at once rather than at its next poll: this is the latency.
        if (first && self.notify)
            QMetaObject::invokeMethod(self.notify, "feedNow", Qt::QueuedConnection);
        return CST_AUDIO_STREAM_CONT;
    }

    void make(const Job& job, quint64 gen)
    {
        std::lock_guard making(engineLock());
        cst_voice* voice = voiceNamed(job.voice);
        if (!voice)
            return;
        FliteEngine& flite = *engine();
        Piece piece{this, gen, std::nullopt, {}};
        cst_audio_streaming_info* info = flite.newStreamingInfo();
        info->asc = &Worker::onPiece;
        info->userdata = &piece;
        flite.featSet(voice->features, "streaming_info", flite.streamingInfoVal(info));
        flite.featSetFloat(voice->features, "duration_stretch", static_cast<float>(job.stretch));
        flite.textToSpeech(job.text.c_str(), voice, "none");
        flite.featRemove(voice->features, "streaming_info");
    }

    void run()
    {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return quit || job.has_value(); });
            if (quit)
                return;
            const Job next = std::move(*job);
            job.reset();
            const quint64 gen = generation.load();
            lock.unlock();
            make(next, gen);
            lock.lock();
            if (generation.load() == gen)
                done = true;
        }
    }
};

SpeechFlite::SpeechFlite(SystemMessages& messages, QObject* parent)
    : SyntheticVoice(parent)
    , m_messages(messages)
    , m_worker(std::make_shared<Worker>())
{
    m_worker->notify = this;
    m_feeder.setInterval(5);
    connect(&m_feeder, &QTimer::timeout, this, [this] { feed(); });
}

bool SpeechFlite::startEngine()
{
    if (m_engineTried)
        return m_thread.joinable();
    m_engineTried = true;
    {
        std::lock_guard lock(engineLock());
        if (!voiceNamed(kDefaultVoice)) {
            logOnce("Synthetic speech is off: the flite library or its voice could not be loaded");
            return false;
        }
    }
    m_thread = std::thread([w = m_worker] { w->run(); });
    return true;
}

SpeechFlite::~SpeechFlite()
{
    {
        std::lock_guard lock(m_worker->mutex);
        m_worker->quit = true;
        ++m_worker->generation;
    }
    m_worker->wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    closeDevice();
}

void SpeechFlite::logOnce(const std::string& line)
{
    if (m_logged)
        return;
    m_logged = true;
    m_messages.SysMsg(line, kLog);
}

bool SpeechFlite::ready() const
{
    // Asking whether the voice can speak is the first sign it is wanted: load it then.
    return const_cast<SpeechFlite*>(this)->startEngine();
}

bool SpeechFlite::speaking() const
{
    return m_active;
}

QStringList SpeechFlite::voiceNames() const
{
    QStringList names;
    if (ready())
        for (const std::string& name : voiceList())
            names << QString::fromStdString(name);
    return names;
}

void SpeechFlite::say(const std::string& text, const SpeechVoice& voice)
{
    if (!ready())
        return;
    stop();
    m_volume = std::clamp(voice.volume, 0, 100) / 100.0;
    {
        std::lock_guard lock(m_worker->mutex);
        m_worker->job = Worker::Job{text, voice.name, durationStretchForRate(voice.rate)};
        m_worker->done = false;
    }
    m_worker->wake.notify_one();
    m_active = true;
    m_feeder.start();
}

void SpeechFlite::stop()
{
    if (!m_thread.joinable()) // never spoke: nothing to stop, and no engine to load for it
        return;
    {
        std::lock_guard lock(m_worker->mutex);
        ++m_worker->generation;
        m_worker->job.reset();
        m_worker->made.clear();
        m_worker->done = true;
    }
    endUtterance();
}

void SpeechFlite::closeDevice()
{
    if (m_sink)
        m_sink->stop();
    m_sink.reset();
    m_io = nullptr;
    m_sinkRate = 0;
}

void SpeechFlite::endUtterance()
{
    m_feeder.stop();
    closeDevice();
    m_waiting.clear();
    m_written = 0;
    m_active = false;
    m_began = false;
}

bool SpeechFlite::openDevice(int sampleRate)
{
    closeDevice();
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        logOnce("Synthetic speech cannot be heard: there is no audio output device");
        return false;
    }
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    m_sink = std::make_unique<QAudioSink>(device, format);
    m_sink->setVolume(m_volume);
    m_io = m_sink->start();
    if (!m_io || m_sink->error() != QAudio::NoError) {
        logOnce("Synthetic speech cannot be heard: the audio output could not be opened");
        m_sink.reset();
        m_io = nullptr;
        return false;
    }
    m_sinkRate = sampleRate;
    return true;
}

void SpeechFlite::feedNow()
{
    feed();
}

void SpeechFlite::feed()
{
    if (!m_active)
        return;
    bool done = false;
    int rate = 0;
    {
        std::lock_guard lock(m_worker->mutex);
        m_waiting.append(m_worker->made);
        m_worker->made.clear();
        done = m_worker->done;
        rate = m_worker->sampleRate;
    }
    if (!m_waiting.isEmpty() && !m_sink) {
        if (!openDevice(rate)) {
            stop();
            return;
        }
    }
    if (m_sink && !m_waiting.isEmpty()) {
        const qint64 room = std::min<qint64>(m_sink->bytesFree(), m_waiting.size());
        const qint64 n = room > 0 ? m_io->write(m_waiting.constData(), room) : 0;
        if (n < 0 || m_sink->error() == QAudio::IOError || m_sink->error() == QAudio::FatalError) {
            logOnce("Synthetic speech stopped: the audio output failed while playing");
            stop();
            return;
        }
        if (n > 0) {
            m_waiting.remove(0, n);
            m_written += n;
            if (!m_began) {
                m_began = true;
                m_sinceFirstSound.start();
                emit started();
            }
        }
    }
    if (!done || !m_waiting.isEmpty())
        return;
    if (!m_began) { // the text made no sound at all
        endUtterance();
        return;
    }
    // Heard to the end when the device has taken every sample and the time they last has
    // passed; bounded, so a stalled device cannot hold the voice.
    const qint64 lengthMs = m_written * 1000 / (2 * std::max(m_sinkRate, 1));
    const qint64 elapsed = m_sinceFirstSound.elapsed();
    if (elapsed >= lengthMs + kMarginMs || (elapsed >= lengthMs && m_sink->processedUSecs() >= lengthMs * 1000))
        endUtterance();
}

void SpeechFlite::sayAndWait(const std::string& text, const SpeechVoice& voice)
{
    if (!ready())
        return;
    waitUntilQuiet();
    say(text, voice);
    waitFor([this] { return !m_active || m_began; }, 5000);
    if (m_active && !m_began) {
        stop();
        m_messages.SysMsg("Synthetic speech did not start within 5 seconds", kLog);
        return;
    }
    waitFor([this] { return !m_active; }, speakingLimitMs(text));
}

void SpeechFlite::waitUntilQuiet()
{
    if (!m_active)
        return;
    waitFor([this] { return !m_active; }, 60000);
}

} // namespace tutor::ui
