// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtPlugin>

#include <memory>

namespace lm {

// What the sound plugin offers the program: the part of playing a sound that needs Qt
// Multimedia, kept out of the executable so that a program with every sound off never loads it.
class SoundBackend {
public:
    virtual ~SoundBackend() = default;
    // Whether the machine has somewhere to play to.
    virtual bool hasAudioOutput() const = 0;
    // Plays the file at this absolute path without waiting; anything but a playable wave file
    // plays nothing and prints nothing.
    virtual void play(const QString& path) = 0;
    // The sounds kept in memory, one per file found playable.
    virtual qsizetype loadedCount() const = 0;
    // Whether a sound is still being read in the background.
    virtual bool loading() const = 0;
};

// The plugin's root object; every player gets a backend of its own.
class SoundBackendFactory {
public:
    virtual ~SoundBackendFactory() = default;
    virtual std::unique_ptr<SoundBackend> createBackend() = 0;
};

}  // namespace lm

#define LM_SOUND_BACKEND_FACTORY_IID "org.linkmeter.SoundBackendFactory/2"
Q_DECLARE_INTERFACE(lm::SoundBackendFactory, LM_SOUND_BACKEND_FACTORY_IID)
