// gallery-art's pictures: every texture the game loads, drawn with Cairo and written as BMP.
#include <sys/stat.h>

#include <cerrno>

#include <string>

#include "artgen/artgen.h"
#include "artgen/pictures_parts.h"
#include "display/texture_table.h"

namespace {

// Scenes are dithered down to the game's 16 bits, for their skies and glows; lettering and the
// small pictures are not, so their edges stay crisp.
enum Finish : bool { Plain = false, Dithered = true };

// One row ties a texture id to its painter. Rows that omit the finish get Plain. The finish later
// goes to writePictureBmp as its dither flag, which works because the enum's underlying values are
// false and true.
struct PictureJob {
    int32_t id;
    Painter paint;
    Finish finish = Plain;
};

// Row order does not matter, since jobOf searches by id. A new texture needs a row here as well as
// its entries in the texture table.
constexpr PictureJob pictureJobs[] = {
    {TextureId::BrightLetters, art::brightLetters},
    {TextureId::LifeIndicator, art::lifeIndicator},
    {TextureId::AxeMonster, art::axeMonster},
    {TextureId::Ape, art::ape},
    {TextureId::FlyingSquirrel, art::flyingSquirrel},
    {TextureId::DarkLetters, art::darkLetters},
    {TextureId::MousePtr, art::mousePtr},
    {TextureId::Indicator, art::indicator},
    {TextureId::Wrenkalt, art::wrenkaltLogo},
    {TextureId::Exit, art::captionExit},
    {TextureId::BackGnd, art::backGnd, Dithered},
    {TextureId::BigScore, art::bannerBigScore},
    {TextureId::SmallScore, art::bannerSmallScore},
    {TextureId::Blinker, art::blinker},
    {TextureId::Back, art::captionBack},
    {TextureId::GameOver, art::bannerGameOver},
    {TextureId::Success, art::bannerSuccess},
    {TextureId::Colon, art::colon},
    {TextureId::Help, art::captionHelp},
    {TextureId::HighScores, art::captionHighScores},
    {TextureId::Music, art::captionMusic},
    {TextureId::Sound, art::captionSound},
    {TextureId::Start, art::captionStart},
    {TextureId::Digit, art::digits},
    {TextureId::Credits, art::captionCredits},
    {TextureId::LevelDigits, art::levelDigits},
    {TextureId::Level, art::levelWord},
    {TextureId::Clonmel, art::nameClonmel},
    {TextureId::Cashel, art::nameCashel},
    {TextureId::Fethard, art::nameFethard},
    {TextureId::ClonmelBackGnd, art::clonmelBack, Dithered},
    {TextureId::ClonmelFront, art::clonmelFront, Dithered},
    {TextureId::Wanted, art::wanted},
    {TextureId::Wrenkalt_Com, art::linkWrenkalt},
    {TextureId::Prog, art::prog},
    {TextureId::Quorbex_Com, art::linkQuorbex},
    {TextureId::HealthBarFull, art::healthBarFull},
    {TextureId::Idea_Layout, art::ideaLayout},
    {TextureId::GameName, art::gameName},
    {TextureId::GoldMedal, art::goldMedal},
    {TextureId::BronzeMedal, art::bronzeMedal},
    {TextureId::HelpPage, art::helpPage},
    {TextureId::SilverMedal, art::silverMedal},
    {TextureId::HealthBarEmpty, art::healthBarEmpty},
    {TextureId::Gun, art::gun},
    {TextureId::GunFire, art::gunFire},
    {TextureId::BarrelFire, art::barrelFire},
    {TextureId::Barrel, art::barrel},
    {TextureId::PeaceFlag, art::peaceFlag},
    {TextureId::Badge, art::badge},
    {TextureId::FethardBackGnd, art::fethardBack, Dithered},
    {TextureId::FethardFront, art::fethardFront, Dithered},
    {TextureId::Exp, art::explosion},
    {TextureId::CashelBackGnd, art::cashelBack, Dithered},
    {TextureId::LevelWon, art::bannerLevelWon},
    {TextureId::Close, art::captionClose},
    {TextureId::TeethMonster, art::teethMonster},
    {TextureId::Evil, art::evil},
    {TextureId::FireMonsterL, art::fireMonsterL},
    {TextureId::FireMonsterR, art::fireMonsterR},
    {TextureId::Bullet, art::bullet},
};
// This compares counts and not ids: a repeated id that hides a missing one still compiles, and
// shows up at run time when jobOf returns null.
static_assert(sizeof(pictureJobs) / sizeof(pictureJobs[0]) == TextureCount);

// A linear search in which the first row with the id wins. Null means that no painter is listed,
// which writePictures treats as failure.
const PictureJob* jobOf(int32_t id) {
    for (const PictureJob& job : pictureJobs) {
        if (job.id == id) return &job;
    }
    return nullptr;
}

// mkdir creates just the last component, so the parent must already exist. EEXIST counts as
// success, which lets the tool run again over an earlier output folder.
bool makeFolder(const std::string& path) {
    return mkdir(path.c_str(), 0755) == 0 || errno == EEXIST;
}

}  // namespace

// Goes through the game's own texture list, so the path, size and keying come from there and the
// table above adds just the painter and finish. The first failure ends the run, leaving the
// pictures already written on disk.
bool writePictures(const std::string& dir) {
    // Parents come before children, and || stops at the first folder that cannot be made.
    if (!makeFolder(dir) || !makeFolder(dir + "/Tex") || !makeFolder(dir + "/Tex/SrcBlt") ||
        !makeFolder(dir + "/Tex/SrcBlt/Menu")) {
        return false;
    }
    for (const TextureFile& file : textureFiles) {
        const PictureJob* job = jobOf(file.id);
        if (!job) return false;
        std::string path = dir + "/" + file.path;
        // Turns backslash separators into slashes for fopen: Tex\SrcBlt\a.bmp would become
        // Tex/SrcBlt/a.bmp.
        for (char& c : path) {
            if (c == '\\') c = '/';
        }
        const TextureSize size = textureSizes[file.id];
        // A new ARGB32 surface starts fully transparent, so whatever the painter leaves untouched
        // has alpha 0 and ends up as the key colour or black.
        cairo_surface_t* surface =
            cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.width, size.height);
        cairo_t* cr = cairo_create(surface);
        job->paint(cr, size.width, size.height);
        cairo_destroy(cr);
        // The result is held in a variable so that the surface is released before the early return
        // on failure.
        const bool written = writePictureBmp(surface, file.keyed, job->finish, path);
        cairo_surface_destroy(surface);
        if (!written) return false;
    }
    return true;
}
