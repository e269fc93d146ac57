#include "app/Startup.h"

#include "platform/SoundPlayer.h"
#include "platform/Text.h"

namespace vez {

std::optional<std::string> StoredModeSelection(std::string_view stored) {
    const std::string_view cut = stored.substr(0, 5);
    for (const char* mode : {kModeCros, kModeScan, kModeJapan})
        if (cut == mode) return std::string(mode);
    return std::nullopt;
}

StartupOutcome RunStartup(AppState& state, const StartupEnv& env) {
    LoadedSettings loaded = LoadSettings(state.IniPath());
    // A file that exists but cannot be read, or holds no settings at all (empty or NUL bytes after a
    // crash during a write), is as useless as a missing one; the message covers all of them, and
    // going on would quietly run on defaults and later write a file of a few keys.
    if (!loaded.FileFound || loaded.FileDamaged) {
        env.dialogs.Show(ru("Не найден или нарушен\rзагрузочный файл Vezd.ini.\rПрограмма прервана!"),
                         ru("Программа \"Вездар\""), kBtnOK, kBtnOK, kIconNone);
        return StartupOutcome::End;
    }
    state.startTime = env.now;
    state.settings = std::move(loaded.Values);

    // An unknown stored text leaves the program in the crossword mode its menus show; the text
    // stays in the file until the user picks a mode.
    if (auto mode = StoredModeSelection(state.settings.CrosScan)) state.CrosKind = *mode;

    state.soundsPossible = SoundsPossible(state.programFolder, env.sounds);
    state.settings.Sound = EffectiveSoundSetting(state.settings.Sound, state.soundsPossible);
    if (state.settings.Sound) env.sounds.PlaySoundFile("Run.wav", PlayMode::NoWait);

    const PixelSize area = env.pictureArea ? env.pictureArea(state) : PixelSize{};
    state.pictureState = LoadSplash(state.programFolder, area, env.loadPicture, env.dialogs);
    return StartupOutcome::Run;
}

} // namespace vez
