#pragma once
#include <QImage>
#include <QObject>
#include <QUrl>
#include <functional>

// How the kit's image views get pictures from the network. The app provides one implementation
// at start (with one shared disk cache behind it) and screens hand it to the views they build;
// tests hand a fake. Only http and https addresses are asked for.
class ImageLoader {
public:
    virtual ~ImageLoader() = default;

    // Loads `url`, decoded no wider than `decodeWidth` pixels (0: natural size), and calls
    // `done` on the UI thread with the picture, or with a null image when it cannot be fetched
    // or decoded. Nothing is called once `receiver` is gone.
    virtual void load(const QUrl& url, int decodeWidth, QObject* receiver, std::function<void(const QImage&)> done) = 0;
};
