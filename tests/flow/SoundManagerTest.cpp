#include "flow/SoundManager.h"

#include "data/UserData.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "support/EngineFixture.h"

namespace {

class SoundManagerTest : public EngineTest {
  protected:
    void TearDown() override {
        EngineTest::TearDown();
        UserData::SetInstance(UserData());
    }
};

// An object set up in a scene with a sound source and this component plays that source at the
// saved sound volume from its creation on; a volume changed later does not reach it.
TEST_F(SoundManagerTest, TheSourceTakesTheSavedSoundVolumeWhenCreated) {
    // The component ahead of the source on the template: the volume is set once both exist.
    static const Template* tmpl = Template::Register("test.SoundManager", [] {
        GameObject* go = GameObject::Create("Engine");
        go->AddComponent<SoundManager>();
        go->AddComponent<AudioSource>();
        return go;
    });
    for (const float saved : {0.0f, 0.35f, 1.0f}) {
        SCOPED_TRACE(saved);
        UserData::Instance().setSoundVolume(saved);
        auto* source = Instantiate(tmpl)->GetComponent<AudioSource>();
        EXPECT_FLOAT_EQ(source->volume, saved);
        UserData::Instance().setSoundVolume(0.8f);
        Frames(2);
        EXPECT_FLOAT_EQ(source->volume, saved);
    }
    // Without a source on its object it changes nothing.
    GameObject* bare = GameObject::Create("Bare");
    bare->AddComponent<SoundManager>();
    Frames(1);
    EXPECT_EQ(bare->GetComponent<AudioSource>(), nullptr);
}

}  // namespace
