// The settings file: any bytes parse, the file is written back byte for byte, a key set is read back
// as set (control characters as spaces) without touching other keys, and the settings model reads
// every key from it within its ranges.
#include "FuzzSupport.h"

#include "settings/Config.h"
#include "settings/IniFile.h"

#include <cstdint>

using namespace vez;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view in(reinterpret_cast<const char*>(data), size);
    IniFile ini = IniFile::Parse(in);
    FUZZ_CHECK(ini.Text() == in);

    Settings s = ResetValues();
    ReadSettings(ini, s);
    (void)ReadHeaderTemplates(ini);
    // The model written out and read again gives the same settings.
    IniFile written = SettingsToIni(s);
    Settings again = ResetValues();
    ReadSettings(IniFile::Parse(written.Text()), again);
    FUZZ_CHECK(SettingsToIni(again).Text() == written.Text());

    // A key set from the input's last line keeps every line that is not its own.
    std::string_view value = in.substr(in.size() > 40 ? in.size() - 40 : 0);
    IniFile changed = ini;
    changed.Set("Fuzz", "Key", value);
    auto got = changed.Get("Fuzz", "Key");
    FUZZ_CHECK(got.has_value());
    FUZZ_CHECK(got->find('\n') == std::string::npos && got->find('\r') == std::string::npos);
    FUZZ_CHECK(IniFile::Parse(changed.Text()).Get("Fuzz", "Key") == got);
    for (const auto& section : {"Main", "Color", "TextHeader", "Scan"})
        for (const auto& key : ini.Keys(section)) FUZZ_CHECK(changed.Get(section, key) == ini.Get(section, key));
    return 0;
}
