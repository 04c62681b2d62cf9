#include "QtSoundPlayer.h"

#include "WaveHeader.h"

#include <QAudioDevice>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include <utility>

namespace lm {

namespace {

// Enough for the "fmt " chunk and whatever metadata chunks precede "data".
constexpr qint64 kHeaderBytes = 64 * 1024;

QByteArray readHeader(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(kHeaderBytes);
}

}  // namespace

QtSoundPlayer::QtSoundPlayer(QObject* parent, OutputCheck hasAudioOutput)
    : QObject(parent), hasAudioOutput_(std::move(hasAudioOutput)) {
    if (!hasAudioOutput_)
        hasAudioOutput_ = [] { return !QMediaDevices::defaultAudioOutput().isNull(); };
}

void QtSoundPlayer::play(const std::string& file) {
    if (file.empty())
        return;
    const QString path = QFile::decodeName(QByteArray::fromStdString(file));
    const QFileInfo info(path);
    // The file may have gone since it was loaded: stay silent rather than replay a stale copy.
    if (!info.isFile() || !info.isReadable())
        return;
    // Without an audio output every effect would warn once its sound is loaded.
    if (!hasAudioOutput_())
        return;
    if (QSoundEffect* effect = effectFor(info.absoluteFilePath()))
        effect->play();
}

QSoundEffect* QtSoundPlayer::effectFor(const QString& path) {
    if (QSoundEffect* known = effects_.value(path)) {
        if (known->status() != QSoundEffect::Error)
            return known;
        // The file was replaced by one the decoder rejects; check it afresh.
        effects_.remove(path);
        known->deleteLater();
    }
    if (!isPlayableWaveHeader(readHeader(path)))
        return nullptr;
    auto* effect = new QSoundEffect(this);
    effect->setSource(QUrl::fromLocalFile(path));
    effects_.insert(path, effect);
    return effect;
}

}  // namespace lm
