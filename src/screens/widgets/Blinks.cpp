/*
 * Tints UI images and texts through tweens: a single run over a whole set, or an endless yoyo that
 * lasts from enable to disable. The blinkers look up their target once in Awake and stay idle when
 * there is none. The handle stored in OnEnable is the one OnDisable kills.
 */
#include "screens/widgets/Blinks.h"

#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

namespace tuvelo {

void ImageColorChanger::ChangeColor(Color newColor, float duration) {
    for (Image* image : images) {
        if (image != nullptr)
            UiTweens::Color(Tweens(), *image, newColor, duration).SetOwner(this);
    }
    for (Text* text : textBoxs) {
        if (text != nullptr)
            UiTweens::Color(Tweens(), *text, newColor, duration).SetOwner(this);
    }
}

void ImageBlink::Awake() {
    _image = Object().GetComponent<Image>();
    if (_image != nullptr)
        _initializeColor = _image->color;
}

void ImageBlink::OnEnable() {
    if (_image == nullptr)
        return;
    _colorTween = UiTweens::Color(Tweens(), *_image, fadedColor, duration)
                      .SetEase(Ease::InOutSine)
                      .SetLoops(-1, LoopType::Yoyo)
                      .SetOwner(this);
}

void ImageBlink::OnDisable() {
    _colorTween.Kill();
    // The kill can stop the colour anywhere on its way, so the one read in Awake is put back for
    // the next enable.
    if (_image != nullptr)
        _image->color = _initializeColor;
}

void TextBlink::Awake() {
    _text = Object().GetComponent<Text>();
}

void TextBlink::OnEnable() {
    if (_text == nullptr)
        return;
    _text->color = {1, 1, 1, 0};
    _tween = UiTweens::Fade(Tweens(), *_text, 1.0f, duration)
                 .SetEase(Ease::InOutSine)
                 .SetLoops(-1, LoopType::Yoyo)
                 .SetOwner(this);
}

void TextBlink::OnDisable() {
    _tween.Kill();
}

}  // namespace tuvelo
