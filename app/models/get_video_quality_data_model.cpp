#include "app/models/get_video_quality_data_model.h"

using namespace json_kit;

namespace get_video_quality_data_model {

namespace {

// Both renditions read and write the same four keys.
template <typename R>
R readRendition(const Json& j, const char* name) {
    expectObject(j, name);
    R m;
    m.quality = text(j, "quality");
    m.rendition = text(j, "rendition");
    m.link = text(j, "link");
    m.sizeShort = text(j, "size_short");
    return m;
}

template <typename R>
Json writeRendition(const R& m) {
    Json o = Json::object();
    o["quality"] = write(m.quality);
    o["rendition"] = write(m.rendition);
    o["link"] = write(m.link);
    o["size_short"] = write(m.sizeShort);
    return o;
}

}  // namespace

Files Files::fromJson(const Json& j) { return readRendition<Files>(j, "Files"); }
Json Files::toJson() const { return writeRendition(*this); }

Download Download::fromJson(const Json& j) { return readRendition<Download>(j, "Download"); }
Json Download::toJson() const { return writeRendition(*this); }

}  // namespace get_video_quality_data_model

GetVideoQualityDataModel GetVideoQualityDataModel::fromJson(const Json& j) {
    expectObject(j, "GetVideoQualityDataModel");
    GetVideoQualityDataModel m;
    m.thumbnail = text(j, "thumbnail");
    m.files = modelList<get_video_quality_data_model::Files>(j, "files");
    m.download = modelList<get_video_quality_data_model::Download>(j, "download");
    m.hlsLink = text(j, "hlsLink");
    m.videoLink = text(j, "videoLink");
    return m;
}

Json GetVideoQualityDataModel::toJson() const {
    Json o = Json::object();
    o["thumbnail"] = write(thumbnail);
    o["files"] = write(files);
    o["download"] = write(download);
    o["hlsLink"] = write(hlsLink);
    o["videoLink"] = write(videoLink);
    return o;
}
