// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/QtSoundPlayer.h"

#include "platform/plugins/PluginLoader.h"
#include "platform/qt/soundplugin/SoundBackend.h"

#include <QFile>
#include <QFileInfo>

#include <utility>

namespace lm {

namespace {

// The loader adds the platform's prefix and suffix (liblinkmeter_sound.so).
constexpr const char* kPluginName = "linkmeter_sound";

std::unique_ptr<SoundBackend> loadBackend(const QStringList& dirs) {
    if (auto* factory = qobject_cast<SoundBackendFactory*>(loadPlugin(dirs, kPluginName)))
        return factory->createBackend();
    return nullptr;
}

}  // namespace

QtSoundPlayer::QtSoundPlayer(QObject* parent, OutputCheck hasAudioOutput, QStringList pluginDirs)
    : QObject(parent), hasAudioOutput_(std::move(hasAudioOutput)), pluginDirs_(std::move(pluginDirs)) {}

QtSoundPlayer::~QtSoundPlayer() = default;

bool QtSoundPlayer::loading() const { return backend_ && backend_->loading(); }

qsizetype QtSoundPlayer::loadedCount() const { return backend_ ? backend_->loadedCount() : 0; }

SoundBackend* QtSoundPlayer::backend() {
    // One try: a missing plugin stays missing for the rest of the run.
    if (!backendTried_) {
        backendTried_ = true;
        backend_ = loadBackend(pluginDirs_);
    }
    return backend_.get();
}

void QtSoundPlayer::play(const std::string& file) {
    if (file.empty()) return;
    const QString path = QFile::decodeName(QByteArray::fromStdString(file));
    const QFileInfo info(path);
    // The file may have gone since it was loaded: stay silent rather than replay a stale copy.
    if (!info.isFile() || !info.isReadable()) return;
    SoundBackend* sound = backend();
    if (!sound) return;
    // Without an audio output every effect would warn once its sound is loaded.
    if (hasAudioOutput_ ? !hasAudioOutput_() : !sound->hasAudioOutput()) return;
    sound->play(info.absoluteFilePath());
}

}  // namespace lm
