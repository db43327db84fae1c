// LoadWsxmFile: open, check the first two lines, hand the bytes to the image or
// curve builder.
#include "windows/windowfunctions.h"
#include "formats/wsxm/codec/wsxm_image_decode.h"
#include "formats/wsxm/wsxm_load.h"
#include <QByteArray>
#include <QFile>
#include <QFileInfo>

namespace {

int32_t Dispatch(QByteArrayView bytes, const QString& fileName)
{
    switch (DetectWsxmFile(bytes)) {
    case TWsxmKind::WrongFormat: return rcWrongFormat;
    case TWsxmKind::Image: return ReadWsxmImage(bytes, fileName);
    // A curve file the decoder refuses opens no window: say so rather than report success.
    case TWsxmKind::Curve: return ReadWsxmCurve(bytes, fileName);
    case TWsxmKind::Other: return rcOk;
    }
    return rcOk;
}

} // namespace

int32_t LoadWsxmFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QFileInfo::exists(fileName) ? rcCantOpen : rcNotFound;
    // Big images are read mapped where the system allows.
    const qint64 size = file.size();
    if (size > 0)
        if (const uchar* mapped = file.map(0, size)) {
            struct Unmap {
                QFile& f;
                const uchar* p;
                ~Unmap() { f.unmap(const_cast<uchar*>(p)); }
            } unmap{file, mapped};
            return Dispatch(QByteArrayView(mapped, size), fileName);
        }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return rcCantOpen;
    return Dispatch(bytes, fileName);
}
