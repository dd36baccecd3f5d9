#pragma once

#include "support/frame_builder.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace movra::fixtures {

// Content of a param.ini as the camera writes it: one "key=value" line each.
struct ParamIni {
    int triggerFrame = 115;              // line 2: value "djpegNNN.jpg"
    QByteArray kind = "shock";           // line 3
    double g1 = 1.0, g2 = 1.0, g3 = 1.0; // lines 4 to 6
    QByteArray lineEnd = "\r\n";
};
QByteArray paramIniBytes(const ParamIni& ini);

// Name of frame k as the camera writes it: djpeg001.jpg.
QString frameName(int k);

// A recording folder.
struct RecordingSpec {
    int frameCount = 150;    // frames 1 .. frameCount
    QList<int> missing;      // numbers left out
    QList<int> empty;        // numbers written as empty files
    QList<int> extraNumbers; // frames written besides 1 .. frameCount (0, 500, ...)
    bool thumbsDb = false;
    // param.ini: the camera's content, raw bytes instead, or none at all.
    std::optional<ParamIni> paramIni = ParamIni{};
    std::optional<QByteArray> rawParamIni;
    // The picture and the EXIF block of frame k; by default a small plain picture and the
    // default block with the readings of gOfFrame.
    std::function<QImage(int k)> pictureOfFrame;
    std::function<ExifOptions(int k)> exifOfFrame;
    int quality = 80;
};

// The folder of a frame path, with its trailing '/'.
QString folderOfFrame(const QString& framePath);

// Writes the recording into folder (created if needed) and returns the path of frame 1.
QString writeRecording(const QString& folder, const RecordingSpec& spec);

// What macOS and Windows leave in a folder they were shown: .DS_Store, an AppleDouble file
// "._name" beside every entry, desktop.ini and Thumbs.db. All of them list before the camera's
// files in plain name order.
void addFilesOfOtherSystems(const QString& folder);

} // namespace movra::fixtures
