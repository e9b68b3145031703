#include "platform/backend/sdl/SharedLibrary.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/backend/sdl/FontconfigLibrary.h"
#include "platform/backend/sdl/MixerLibrary.h"
#include "platform/backend/sdl/SdlLibrary.h"
#include "platform/backend/sdl/TtfLibrary.h"

namespace {
struct MathTable {
    double (*cos)(double) = nullptr;
    double (*missing)(double) = nullptr;
};

TEST(SharedLibraryTest, FindsFunctionsAndNamesWhatIsMissing) {
    SharedLibrary math("libm.so.6");
    double (*cosine)(double) = nullptr;
    math.Bind(cosine, "cos");
    ASSERT_TRUE(math.ok()) << math.error();
    ASSERT_NE(cosine, nullptr);
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);

    // A missing function makes the library unusable, and the first one missing is named.
    math.Bind(cosine, "tank_no_such_function");
    math.Bind(cosine, "tank_another_missing_function");
    EXPECT_FALSE(math.ok());
    EXPECT_EQ(cosine, nullptr);
    EXPECT_EQ(math.error(), "libm.so.6 has no tank_no_such_function");

    SharedLibrary absent("libtank-no-such-library.so.0");
    EXPECT_FALSE(absent.ok());
    EXPECT_NE(absent.error().find("libtank-no-such-library.so.0 cannot be loaded: "),
              std::string::npos)
        << absent.error();
    // Nothing is found in a library that did not load, and the loader's reason stays.
    absent.Bind(cosine, "cos");
    EXPECT_EQ(cosine, nullptr);
    EXPECT_NE(absent.error().find("cannot be loaded"), std::string::npos);
}

TEST(SharedLibraryTest, ATableIsUsableOnlyWhenEveryFunctionWasFound) {
    const SharedLibrary::Functions<MathTable> whole(
        "libm.so.6", [](SharedLibrary& lib, MathTable& t) { lib.Bind(t.cos, "cos"); });
    std::string error = "untouched";
    const MathTable* table = whole.Get(&error);
    ASSERT_NE(table, nullptr);
    EXPECT_DOUBLE_EQ(table->cos(0.0), 1.0);
    EXPECT_EQ(error, "untouched");

    const SharedLibrary::Functions<MathTable> partial(
        "libm.so.6", [](SharedLibrary& lib, MathTable& t) {
            lib.Bind(t.cos, "cos");
            lib.Bind(t.missing, "tank_no_such_function");
        });
    EXPECT_EQ(partial.Get(&error), nullptr);
    EXPECT_EQ(error, "libm.so.6 has no tank_no_such_function");
    EXPECT_EQ(partial.Get(nullptr), nullptr);
}

// Every function the game takes from SDL, SDL_ttf, SDL_mixer and fontconfig exists under the
// name it is looked up by, in the libraries installed here.
TEST(SharedLibraryTest, TheSdlLibrariesOpenWithEveryFunction) {
    std::string error;
    EXPECT_NE(SdlLibrary::Open(&error), nullptr) << error;
    EXPECT_NE(TtfLibrary::Open(&error), nullptr) << error;
    EXPECT_NE(MixerLibrary::Open(&error), nullptr) << error;
    EXPECT_NE(FontconfigLibrary::Open(&error), nullptr) << error;
    // The same library the test program links: its functions are SDL's own.
    EXPECT_EQ(SdlLibrary::Loaded().GetPerformanceFrequency, &SDL_GetPerformanceFrequency);
}
}  // namespace
