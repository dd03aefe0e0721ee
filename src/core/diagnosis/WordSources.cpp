/*
 * Reads a word-list file into a set of lowercased words for membership tests, and builds a
 * pronunciation source that loads the flite libraries at run time through dlopen and asks their
 * lexicon for a word's phones. Both fold ASCII capitals to small letters first, so neither the
 * word set nor the lookup cares about case. Where dlfcn.h is missing, the factory returns null and
 * no library is touched. A FlitePronunciation is handed out only after open has succeeded.
 */
#include "diagnosis/WordSources.h"

#include <vector>

#include "app/RegularFile.h"

#if __has_include(<dlfcn.h>)
#include <dlfcn.h>
#define TUTOR_CAN_LOAD_FLITE 1
#endif

namespace tutor {

namespace {

// Only ASCII A to Z are folded. Other bytes, including UTF-8 sequences, pass through unchanged, so
// "Café" becomes "café".
std::string smallLetters(std::string_view word)
{
    std::string out(word);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// A word list is a few megabytes at most; anything larger is not one.
constexpr std::size_t kMaxWordListBytes = 32u * 1024u * 1024u;

} // namespace

// Splits the text on '\n', drops one trailing '\r' so CRLF files load the same, and skips empty
// lines. When the read fails it returns false before touching the set, so words added earlier
// stay.
bool DictionaryWords::load(const std::string& path)
{
    std::string text;
    if (!readRegularFile(path, kMaxWordListBytes, text))
        return false;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string_view line(text.data() + start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (!line.empty())
            add(line);
        // On the last line without a newline, end is text.size(), so start passes the size and the
        // loop stops. For example, "cat\r\ndog" yields "cat", then "dog".
        start = end + 1;
    }
    return true;
}

void DictionaryWords::add(std::string_view word)
{
    // Entries that differ only in case collapse into one, so size() counts distinct lowercased
    // words.
    m_words.insert(smallLetters(word));
}

bool DictionaryWords::contains(std::string_view word) const
{
    // The query is folded the same way as stored words, so "Table" finds an entry "table".
    return m_words.count(smallLetters(word)) != 0;
}

#ifdef TUTOR_CAN_LOAD_FLITE
namespace {

// Only the few entry points the lookup needs, so no flite header is required at build time.
struct cst_lexicon;
struct cst_val;

class FlitePronunciation final : public Pronunciation {
public:
    // The main library is opened first and with RTLD_GLOBAL, so its symbols are there for the
    // lexicon library opened after it. The first missing library or symbol makes open return
    // false.
    bool open()
    {
        m_flite = dlopen("libflite.so.1", RTLD_NOW | RTLD_GLOBAL);
        if (!m_flite)
            return false;
        m_cmulex = dlopen("libflite_cmulex.so.1", RTLD_NOW);
        if (!m_cmulex)
            return false;
        auto init = reinterpret_cast<cst_lexicon* (*)()>(dlsym(m_cmulex, "cmu_lex_init"));
        m_lookup = reinterpret_cast<cst_val* (*)(const cst_lexicon*, const char*, const char*, const void*)>(
            dlsym(m_flite, "lex_lookup"));
        m_car = reinterpret_cast<const cst_val* (*)(const cst_val*)>(dlsym(m_flite, "val_car"));
        m_cdr = reinterpret_cast<const cst_val* (*)(const cst_val*)>(dlsym(m_flite, "val_cdr"));
        m_string = reinterpret_cast<const char* (*)(const cst_val*)>(dlsym(m_flite, "val_string"));
        m_delete = reinterpret_cast<void (*)(cst_val*)>(dlsym(m_flite, "delete_val"));
        if (!init || !m_lookup || !m_car || !m_cdr || !m_string || !m_delete)
            return false;
        // The lexicon is made only once all six symbols have resolved. open succeeds only when it
        // comes back non-null.
        m_lexicon = init();
        return m_lexicon != nullptr;
    }

    ~FlitePronunciation() override
    {
        // The libraries stay loaded: the lexicon they made lives for the whole run.
    }

    // Gives an empty list for an empty word, or for one that holds anything but a to z and
    // apostrophe after folding, such as "co-op". Otherwise it walks the returned list with car and
    // cdr and copies each phone.
    std::vector<std::string> phones(std::string_view word) const override
    {
        std::vector<std::string> out;
        std::string text = smallLetters(word);
        // The letter-to-sound rules read letters only; anything else makes no word to say.
        if (text.empty() || text.find_first_not_of("abcdefghijklmnopqrstuvwxyz'") != std::string::npos)
            return out;
        cst_val* said = m_lookup(m_lexicon, text.c_str(), nullptr, nullptr);
        for (const cst_val* v = said; v; v = m_cdr(v)) {
            std::string phone = m_string(m_car(v));
            while (!phone.empty() && phone.back() >= '0' && phone.back() <= '9')
                phone.pop_back(); // stress does not count
            out.push_back(std::move(phone));
        }
        // The list is freed only after every phone has been copied into its own string.
        if (said)
            m_delete(said);
        return out;
    }

private:
    void* m_flite = nullptr;
    void* m_cmulex = nullptr;
    cst_lexicon* m_lexicon = nullptr;
    cst_val* (*m_lookup)(const cst_lexicon*, const char*, const char*, const void*) = nullptr;
    const cst_val* (*m_car)(const cst_val*) = nullptr;
    const cst_val* (*m_cdr)(const cst_val*) = nullptr;
    const char* (*m_string)(const cst_val*) = nullptr;
    void (*m_delete)(cst_val*) = nullptr;
};

} // namespace

// A missing library, a missing symbol and a failed lexicon all show up to the caller as the same
// null.
std::unique_ptr<Pronunciation> makeFlitePronunciation()
{
    auto flite = std::make_unique<FlitePronunciation>();
    if (!flite->open())
        return nullptr;
    return flite;
}
#else
// Without dlfcn.h flite cannot be loaded, so the sound-alike test is never available in such a
// build.
std::unique_ptr<Pronunciation> makeFlitePronunciation()
{
    return nullptr;
}
#endif

} // namespace tutor
