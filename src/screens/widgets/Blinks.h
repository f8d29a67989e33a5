#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/tween/TweenHandle.h"

namespace tuvelo {

class Image;
class Text;

/// Tints a set of images and texts together (a button's plate and label).
class ImageColorChanger : public Component {
public:
    std::string id;
    std::vector<Image*> images;
    std::vector<Text*> textBoxs;

    const std::string& ID() const { return id; }
    /// Over `duration` seconds; 0.001 reads as at once.
    void ChangeColor(Color newColor, float duration);
};

/// Blinks its image's colour to `fadedColor` and back without end while active.
class ImageBlink : public Component {
public:
    float duration = 0.6f;
    Color fadedColor{0, 0, 0, 0};

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Image* _image = nullptr;
    Color _initializeColor = Color::White();
    TweenHandle _colorTween;
};

/// Fades its text in and out without end while active.
class TextBlink : public Component {
public:
    float duration = 0.6f;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Text* _text = nullptr;
    TweenHandle _tween;
};

}  // namespace tuvelo
