#include <algorithm>

#include "chat/messages/CEmojiRainLayer.h"

namespace {

const int kColumns = 10;
const double kDefaultProbability = 0.18;

}  // namespace

void CEmojiRainLayer::SpawnRow(int y, double probability) {
    const int usable = GetWidth() - kSpriteSizes[0];
    if (probability < 0) probability = kDefaultProbability;
    const int percent = static_cast<int>(probability * 100);
    const int margin = static_cast<int>(usable * 0.1);
    const int column = (usable - 2 * margin) / kColumns;
    // Narrower than ten one-pixel columns: no place to start a drop.
    if (column < 1) return;
    const float scale = static_cast<float>(GetScaleFactor()) / 100.0f;
    for (int k = 0; k < kColumns; ++k) {
        if (Random() % 100 > percent) continue;
        RainDrop drop;
        drop.x = static_cast<float>(k * column + Random() % column + margin);
        drop.y = static_cast<float>(y);
        const float speedY = static_cast<float>(Random() % 1000) / 1000.0f * 6.0f + 6.0f;
        const int64_t sign = Random() % 2 ? 1 : -1;
        const int64_t swing = (static_cast<int64_t>(Random()) * sign) % 1000;
        drop.speedX = static_cast<float>(swing) * 0.2f * speedY / 1000.0f * scale;
        drop.speedY = speedY * scale;
        drop.sprite = Random() % 2;
        drop.size = Scale(kSpriteSizes[drop.sprite]);
        drops_.push_back(drop);
    }
}

void CEmojiRainLayer::MoveDrops(int64_t nowMs) {
    const int64_t elapsed = nowMs - lastMoveTime_;
    if (elapsed < kStepMs) return;
    // After a long stall the drops take one step; they do not jump.
    float factor = static_cast<float>(elapsed) / static_cast<float>(kStepMs);
    if (factor > 10) factor = 1;
    lastMoveTime_ = nowMs;
    const float bottom = static_cast<float>(GetHeight());
    for (RainDrop& drop : drops_) {
        drop.x += factor * drop.speedX;
        drop.y += factor * drop.speedY;
    }
    drops_.erase(std::remove_if(drops_.begin(), drops_.end(), [bottom](const RainDrop& d) { return d.y >= bottom; }),
                 drops_.end());
}

void CEmojiRainLayer::SpawnIfDue(int64_t nowMs) {
    if (!spawning_ || nowMs - lastSpawnTime_ < kSpawnEveryMs) return;
    lastSpawnTime_ = nowMs;
    SpawnRow(0, -1);
}

void CEmojiRainLayer::PaintDrops(HDC dc) {
    if (::IsRectEmpty(&m_rcItem)) return;
    const int64_t now = NowMs();
    MoveDrops(now);
    SpawnIfDue(now);
    if (drops_.empty() && !spawning_) {
        Stop();
        return;
    }
    const BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    for (const RainDrop& drop : drops_) {
        HDC sprite = sprites_[drop.sprite].dc;
        // Without a picture the rain runs its course unseen.
        if (!sprite || !sprites_[drop.sprite].dib.Bitmap()) continue;
        ::AlphaBlend(dc, m_rcItem.left + static_cast<int>(drop.x), m_rcItem.top + static_cast<int>(drop.y), drop.size,
                     drop.size, sprite, 0, 0, drop.size, drop.size, blend);
    }
}

void CEmojiRainLayer::DoPaint(HDC dc, const RECT& paint) {
    RECT meet;
    if (!::IntersectRect(&meet, &paint, &m_rcItem)) return;
    CControlUI::DoPaint(dc, paint);
    const int saved = ::SaveDC(dc);
    ::IntersectClipRect(dc, m_rcItem.left, m_rcItem.top, m_rcItem.right, m_rcItem.bottom);
    PaintDrops(dc);
    ::RestoreDC(dc, saved);
}
