// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/soundplugin/EffectSoundBackend.h"

#include "platform/qt/WaveHeader.h"

#include <QAudioDevice>
#include <QFile>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace lm {

namespace {

// Enough for the "fmt " chunk and whatever metadata chunks precede "data".
constexpr qint64 kHeaderBytes = 64 * 1024;

// A file that can't be opened gives an empty array, which isPlayableWaveHeader rejects as too
// short, so a missing file just plays nothing.
QByteArray readHeader(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.read(kHeaderBytes);
}

}  // namespace

bool EffectSoundBackend::hasAudioOutput() const { return !QMediaDevices::defaultAudioOutput().isNull(); }

bool EffectSoundBackend::loading() const {
    for (const QSoundEffect* effect : effects_) {
        if (effect->status() == QSoundEffect::Loading) return true;
    }
    return false;
}

void EffectSoundBackend::play(const QString& path) {
    if (QSoundEffect* effect = effectFor(path)) effect->play();
}

// Returns null for a file whose header is rejected. That refusal isn't remembered, so the file is
// read again on the next call and can play once it has been replaced.
QSoundEffect* EffectSoundBackend::effectFor(const QString& path) {
    if (QSoundEffect* known = effects_.value(path)) {
        if (known->status() != QSoundEffect::Error) return known;
        // The file was replaced by one the decoder rejects; check it afresh.
        effects_.remove(path);
        // Already out of effects_, it no longer counts in loadedCount() or loading(); owner_
        // remains its parent until the deferred delete runs.
        known->deleteLater();
    }
    if (!isPlayableWaveHeader(readHeader(path))) return nullptr;
    auto* effect = new QSoundEffect(&owner_);
    effect->setSource(QUrl::fromLocalFile(path));
    // Stored without waiting for the load to end, which is how loading() can find it.
    effects_.insert(path, effect);
    return effect;
}

std::unique_ptr<SoundBackend> EffectSoundPlugin::createBackend() { return std::make_unique<EffectSoundBackend>(); }

}  // namespace lm
