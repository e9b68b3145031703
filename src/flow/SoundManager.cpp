/*
 * Reads the saved sound volume once, in Awake; without an AudioSource nothing happens.
 */
#include "flow/SoundManager.h"

#include "data/UserData.h"
#include "platform/audio/AudioSource.h"

void SoundManager::Awake() {
    if (auto* source = GetComponent<AudioSource>())
        source->volume = UserData::Instance().setting.soundVolume;
}
