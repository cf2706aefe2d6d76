// Writes the pinyin initials list: an XML property list whose keys are the letters
// A to Z, each holding the characters (one per text) that have a reading beginning
// with that letter. Every character of the CJK Unified Ideographs block U+4E00 to
// U+9FA5 gets the first letter of ICU's Han-Latin reading; the polyphonic list adds
// the further readings.
//
// usage: ax-pyjc-gen <polyphonic.txt> <out.plist>
#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>

namespace {

std::string utf8Of(char32_t c)
{
    std::string s;
    icu::UnicodeString(static_cast<UChar32>(c)).toUTF8String(s);
    return s;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <polyphonic.txt> <out.plist>\n", argv[0]);
        return 2;
    }
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> tr(
        icu::Transliterator::createInstance("Han-Latin; Latin-ASCII", UTRANS_FORWARD, status));
    if (U_FAILURE(status) || !tr) {
        std::fprintf(stderr, "no Han-Latin transliterator: %s\n", u_errorName(status));
        return 1;
    }

    // letter -> characters (as UTF-8), in code order
    std::map<char, std::set<char32_t>> byLetter;
    for (char32_t c = 0x4E00; c <= 0x9FA5; ++c) {
        icu::UnicodeString s(static_cast<UChar32>(c));
        tr->transliterate(s);
        if (s.length() == 0)
            continue;
        const UChar first = s.charAt(0);
        char letter = 0;
        if (first >= u'a' && first <= u'z')
            letter = static_cast<char>(first - u'a' + 'A');
        else if (first >= u'A' && first <= u'Z')
            letter = static_cast<char>(first);
        if (letter)
            byLetter[letter].insert(c);
    }

    std::ifstream poly(argv[1]);
    if (!poly) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    std::string line;
    int lineNo = 0;
    while (std::getline(poly, line)) {
        ++lineNo;
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream in(line);
        std::string ch, letters;
        in >> ch >> letters;
        icu::UnicodeString u = icu::UnicodeString::fromUTF8(ch);
        if (u.countChar32() != 1 || letters.empty()) {
            std::fprintf(stderr, "%s:%d: expected a character and its initials\n", argv[1], lineNo);
            return 1;
        }
        const auto c = static_cast<char32_t>(u.char32At(0));
        for (char l : letters)
            if (l >= 'A' && l <= 'Z')
                byLetter[l].insert(c);
    }

    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [letter, chars] : byLetter) {
        out << "\t<key>" << letter << "</key>\n\t<array>\n";
        for (char32_t c : chars)
            out << "\t\t<string>" << utf8Of(c) << "</string>\n";
        out << "\t</array>\n";
    }
    out << "</dict>\n</plist>\n";
    out.close();
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
