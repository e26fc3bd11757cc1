// gallery-sim: runs the real game on the headless back end in a working directory, driven by a
// script and/or a bot, and prints where it ended.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "app/app.h"
#include "platform/headless/control.h"
#include "platform/layout.h"
#include "platform/mix.h"
#include "platform/scale.h"
#include "sim/sim.h"

namespace {

// The defaults describe a bare run: the current directory, clock 0, 3000 frames, no script and no
// bot. main reads these fields after parsing and changes only the two output paths, which it makes
// absolute.
struct Options {
    std::string dir = ".";
    uint32_t clock = 0;
    int64_t frames = 3000;
    std::string script;
    bool bot = false;
    bool trace = false;
    bool check = false;
    bool restart = false;
    bool skipUnchanged = true;
    // Negative means no random script. main generates one for seeds from 0 up, so --random 0 is a
    // real seed.
    long randomSeed = -1;
    int32_t pictureWidth = 0, pictureHeight = 0;  // --picture: the screen as a desktop shows it
    std::string pictureFile;
    std::string soundFile;  // --sound: the mix the game played, as a WAVE file
    // 0 leaves the back end's rate alone, and the WAVE file is then written with the mixer's
    // preferred rate.
    int32_t soundRate = 0;
};

void usage() {
    std::fprintf(stderr,
                 "usage: gallery-sim --dir DIR [--clock MS] [--frames N] [--script FILE] [--bot]\n"
                 "                   [--trace] [--random SEED] [--check] [--restart] [--no-skip]\n"
                 "                   [--picture WxH FILE] [--sound FILE] [--rate HZ]\n"
                 "  --random SEED  add a seeded random script of moves, clicks, keys, characters,\n"
                 "                 focus cycles and F9 presses\n"
                 "  --check        check the game's invariants after every frame\n"
                 "  --restart      start the program again whenever it ends before the last frame;\n"
                 "                 the bot plays a new game in each run\n"
                 "  --no-skip      draw and flip every frame, those drawn exactly as the one\n"
                 "                 on the screen too\n"
                 "  --picture WxH FILE  write the last screen as a desktop of that size shows it\n"
                 "                 (the sharp enlargement, black around it) to FILE as a PPM\n"
                 "  --sound FILE   write the game's mix, as the device played it, to FILE as a\n"
                 "                 WAVE file of 32-bit floats; --rate: the device's rate\n"
                 "A script line is FRAME COMMAND: move X Y, click, hold|release left|space|f9,\n"
                 "key escape|space|f9|enter|backspace, type TEXT, blur, focus, bot on|off.\n");
}

// Returns false for an unknown option, a missing value, a malformed picture size or a frame count
// below 1; main then prints the usage and exits with 2.
bool parseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument and moves i onto it. When there is none it returns false, so the
        // && in the chain below fails and the option falls through to the last else, refused like
        // an unknown one.
        auto value = [&](const char*& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        const char* v = nullptr;
        if (arg == "--bot") {
            o.bot = true;
        } else if (arg == "--trace") {
            o.trace = true;
        } else if (arg == "--check") {
            o.check = true;
        } else if (arg == "--restart") {
            o.restart = true;
        } else if (arg == "--no-skip") {
            o.skipUnchanged = false;
        } else if (arg == "--dir" && value(v)) {
            o.dir = v;
        } else if (arg == "--clock" && value(v)) {
            o.clock = uint32_t(std::strtoul(v, nullptr, 10));
        } else if (arg == "--frames" && value(v)) {
            o.frames = std::strtoll(v, nullptr, 10);
        } else if (arg == "--script" && value(v)) {
            o.script = v;
        } else if (arg == "--random" && value(v)) {
            o.randomSeed = std::strtol(v, nullptr, 10);
        } else if (arg == "--sound" && value(v)) {
            o.soundFile = v;
        } else if (arg == "--rate" && value(v)) {
            o.soundRate = std::atoi(v);
        } else if (arg == "--picture" && value(v) && i + 1 < argc) {
            // Both numbers must be read: "1920x1080" converts two, while "1920" converts one and
            // is refused.
            if (std::sscanf(v, "%dx%d", &o.pictureWidth, &o.pictureHeight) != 2 ||
                o.pictureWidth < 1 || o.pictureHeight < 1)
                return false;
            o.pictureFile = argv[++i];
        } else {
            return false;
        }
    }
    // Text that isn't a number reads as 0, so "--frames abc" is refused here too.
    return o.frames > 0;
}

// The screen as a desktop of width x height pixels shows it, as a binary PPM.
bool writePicture(const Options& o, const std::vector<uint16_t>& screen) {
    // A screen of another size, an empty one included, is refused before its pixels are read.
    if (screen.size() != size_t(sys::ScreenWidth) * sys::ScreenHeight) return false;
    const sys::PictureLayout layout = sys::layoutPicture(o.pictureWidth, o.pictureHeight, false);
    const sys::Rect& t = layout.target;
    sys::PictureScaler scaler;
    scaler.configure(t.right - t.left, t.bottom - t.top, layout.factor);
    // Zero is black, so whatever lies outside the target rectangle stays as the black border.
    std::vector<sys::Pixel32> area(size_t(o.pictureWidth) * size_t(o.pictureHeight), 0);
    // The output starts at the target's top left corner, and rows are a whole picture apart. With
    // a width of 1920, top 60 and left 240, the first pixel is number 60 * 1920 + 240 = 115440.
    scaler.scale(screen.data(), {0, 0, t.right - t.left, t.bottom - t.top},
                 area.data() + size_t(t.top) * size_t(o.pictureWidth) + t.left, o.pictureWidth);
    std::ofstream out(o.pictureFile, std::ios::binary);
    out << "P6\n" << o.pictureWidth << ' ' << o.pictureHeight << "\n255\n";
    for (const sys::Pixel32 p : area) {
        // PPM wants red, green, blue. Each cast keeps the low eight bits, so 0xFF8040 gives FF,
        // 80, 40.
        const char rgb[3] = {char(p >> 16), char(p >> 8), char(p)};
        out.write(rgb, 3);
    }
    // A failed open or write stays in the stream's state, so one test here reports either.
    return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        usage();
        return 2;
    }
    std::vector<sim::Command> script;
    if (!options.script.empty()) {
        std::ifstream in(options.script);
        std::string error;
        if (!in) {
            std::fprintf(stderr, "gallery-sim: cannot read %s\n", options.script.c_str());
            return 2;
        }
        if (!sim::parseScript(in, script, error)) {
            std::fprintf(stderr, "gallery-sim: %s: %s\n", options.script.c_str(), error.c_str());
            return 2;
        }
    }
    // Random commands join those of the script file, so both options can be used together.
    if (options.randomSeed >= 0) {
        const std::vector<sim::Command> random = sim::randomScript(uint32_t(options.randomSeed), options.frames);
        script.insert(script.end(), random.begin(), random.end());
    }
    // The callback walks the script with a single index and needs it ordered by frame. The sort
    // must be stable: a move and a click on the same frame keep their written order, and file
    // commands stay before random ones.
    std::stable_sort(script.begin(), script.end(),
                     [](const sim::Command& a, const sim::Command& b) { return a.frame < b.frame; });
    // The picture's path is as given, not inside DIR.
    char here[4096];
    // This has to come before chdir: "out.ppm" given in /tmp becomes /tmp/out.ppm and no longer
    // depends on the working directory.
    if (!options.pictureFile.empty() && options.pictureFile[0] != '/' && ::getcwd(here, sizeof here))
        options.pictureFile = std::string(here) + "/" + options.pictureFile;
    if (!options.soundFile.empty() && options.soundFile[0] != '/' && ::getcwd(here, sizeof here))
        options.soundFile = std::string(here) + "/" + options.soundFile;
    // Relative paths opened from here on are looked up in DIR, which is why the script has already
    // been read.
    if (::chdir(options.dir.c_str()) != 0) {
        std::fprintf(stderr, "gallery-sim: cannot enter %s\n", options.dir.c_str());
        return 2;
    }

    // The back end is set up once, before the first run, and reset goes first so that the settings
    // after it stand.
    headless::reset();
    headless::setClock(options.clock);
    if (options.soundRate > 0) headless::setSoundRate(options.soundRate);
    headless::recordSound(!options.soundFile.empty());
    sys::control::skipUnchangedFrames(options.skipUnchanged);
    sim::Bot bot;
    bool botResting = false;  // "bot off" in a script rests it until "bot on"
    // Counts turns across all restarts, as next does for script commands. Neither goes back to 0,
    // so script frames and the frame limit refer to the whole session.
    int64_t frame = 0;
    size_t next = 0;
    int32_t lastScreen = Screen::MainMenu;
    // Kept apart from lastScreen, which is updated only when tracing; games must be counted either
    // way.
    int32_t screenBefore = Screen::MainMenu;
    int64_t games = 0;  // started from the main menu, in every run
    bool broken = false;
    std::string problem;

    // Each look for a message is one turn of the main loop: the script and the bot act then.
    headless::onPeek([&] {
        // Until the game's record exists, a turn does nothing and isn't counted.
        Game* game = theGame;
        if (!game) return;
        // Runs before this turn's input, so it judges the state the previous turn left; at frame 0
        // there is none yet. Only the first problem is reported.
        if (frame > 0 && options.check && !broken && !sim::checkInvariants(*game, problem)) {
            std::fprintf(stderr, "gallery-sim: frame %lld: %s\n", (long long)frame, problem.c_str());
            broken = true;
            game->running = 0;
        }
        if (options.trace) {
            std::string sounds;
            for (const headless::SoundEvent& e : headless::soundEvents())
                if (e.kind == headless::SoundEvent::Play) sounds += " " + e.path;
            // Quiet turns print nothing: a line needs a change of screen or a sound.
            if (game->screen != lastScreen || !sounds.empty())
                std::printf("%lld %s score %d level %d lives %d frags %d%s\n", (long long)frame,
                            sim::screenName(game->screen) ? sim::screenName(game->screen) : "?",
                            game->score, game->level, game->lives, game->frags, sounds.c_str());
            lastScreen = game->screen;
        }
        // Only a direct step from the main menu counts, so an intro reached from another screen
        // adds no game.
        if (screenBefore == Screen::MainMenu && game->screen == Screen::LevelIntro) ++games;
        screenBefore = game->screen;
        // Each turn's sounds are looked at once; kept, they would grow without end.
        headless::clearSoundEvents();
        // Tested after the check and the trace, so the last turn's result is still examined. With
        // 3000 frames, turns 0 to 2999 act and the next one stops the game.
        if (frame >= options.frames) {
            game->running = 0;
            return;
        }
        // Comes before this turn's commands, so it can't undo a click they make.
        sim::releaseClickButton();
        // Equality is enough because the script is sorted and frame grows by one per turn.
        for (; next < script.size() && script[next].frame == frame; ++next) {
            const sim::Command& c = script[next];
            if (c.kind == sim::Command::BotOn || c.kind == sim::Command::BotOff)
                botResting = c.kind == sim::Command::BotOff;
            else
                sim::apply(c);
        }
        // The bot acts after the script, so "bot off" already rests it on its own frame.
        if (options.bot && !botResting) bot.act(*game);
        ++frame;
    });

    const auto start = std::chrono::steady_clock::now();
    // One pass is one run of the program. Without --restart there is a single pass; with it, runs
    // follow until the frames are used up or a check fails.
    for (;;) {
        WinMain();
        if (!options.restart || broken || frame >= options.frames) break;
        // The last run breaks out above, before this delete, so its record survives for the report
        // below.
        delete theGame;  // a new run of the program starts from a new record
        theGame = nullptr;
        gameReady = 0;
        bot = sim::Bot{};  // the player of the new run starts from its main menu
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const Game& game = *theGame;
    std::printf("screen %s score %d level %d lives %d frags %d games %lld frames %lld unchanged %d "
                "fps %.0f\n",
                sim::screenName(game.screen) ? sim::screenName(game.screen) : "?", game.score,
                game.level, game.lives, game.frags, (long long)games, (long long)frame,
                headless::framesSkipped(),
                seconds > 0 ? double(frame) / seconds : 0.0);
    if (!options.soundFile.empty()) {
        // The least gain is printed in decibels: 0.5 would show as -6.02.
        const sys::mix::Limiter::Reduction r = sys::mix::Mixer::instance().reduction();
        std::printf("limiter frames %llu over_1db %llu least_db %.2f\n", (unsigned long long)r.frames,
                    (unsigned long long)r.overOneDb, 20 * std::log10(double(r.least)));
    }
    if (!options.soundFile.empty() &&
        !sim::writeSound(options.soundFile, options.soundRate > 0 ? options.soundRate : sys::mix::preferredRate,
                    headless::mixedSound())) {
        std::fprintf(stderr, "gallery-sim: cannot write %s\n", options.soundFile.c_str());
        return 2;
    }
    if (!options.pictureFile.empty() && !writePicture(options, headless::screen())) {
        std::fprintf(stderr, "gallery-sim: cannot write %s\n", options.pictureFile.c_str());
        return 2;
    }
    // 0 is a good run, 1 a failed check, 2 bad arguments or files. A failed write returns earlier,
    // so 2 wins over 1.
    return broken ? 1 : 0;
}
