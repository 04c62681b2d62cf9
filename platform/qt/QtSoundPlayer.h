// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/SoundPlayer.h"
#include "platform/plugins/PluginLoader.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>

namespace lm {

class SoundBackend;

// Plays wave files without waiting for them, through the sound plugin, which is opened the
// first time a file to play is found. A file that is missing, unreadable, not a wave file, a
// machine without an audio output, or a missing plugin plays nothing and leaves the console
// quiet.
class QtSoundPlayer : public QObject, public SoundPlayer {
public:
    // Whether the machine has somewhere to play to; by default the plugin asks Qt's default
    // audio output.
    using OutputCheck = std::function<bool()>;

    explicit QtSoundPlayer(QObject* parent = nullptr, OutputCheck hasAudioOutput = {},
                           QStringList pluginDirs = defaultPluginDirs());
    ~QtSoundPlayer() override;

    void play(const std::string& file) override;

    // Whether the plugin has been opened.
    bool backendLoaded() const { return backend_ != nullptr; }
    // The sounds kept, one per file that was found playable.
    qsizetype loadedCount() const;
    // Whether a sound is still being read in the background.
    bool loading() const;

private:
    SoundBackend* backend();

    OutputCheck hasAudioOutput_;
    QStringList pluginDirs_;
    std::unique_ptr<SoundBackend> backend_;
    bool backendTried_ = false;
};

}  // namespace lm
