// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/qt/soundplugin/SoundBackend.h"

#include <QHash>
#include <QObject>

class QSoundEffect;

namespace lm {

// Plays wave files through QSoundEffect. Each file keeps one effect, loaded once and replayed
// from memory.
class EffectSoundBackend : public SoundBackend {
public:
    bool hasAudioOutput() const override;
    void play(const QString& path) override;
    qsizetype loadedCount() const override { return effects_.size(); }
    bool loading() const override;

private:
    QSoundEffect* effectFor(const QString& path);

    QObject owner_;  // parent of the effects
    QHash<QString, QSoundEffect*> effects_;
};

class EffectSoundPlugin : public QObject, public SoundBackendFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID LM_SOUND_BACKEND_FACTORY_IID)
    Q_INTERFACES(lm::SoundBackendFactory)
public:
    std::unique_ptr<SoundBackend> createBackend() override;
};

}  // namespace lm
