#pragma once

namespace fw {

// Progress towards the next bonus track, kept across runs.
class IBonusTrackCounter {
public:
    virtual ~IBonusTrackCounter() = default;

    // 0..1; 1 means the bonus track is due. Reads 0 while bonus tracks are switched off.
    virtual float Progress01() const = 0;
    // The progress as it was when the current track became ready; 0 while switched off.
    virtual float ProgressAtTrackStart01() const = 0;
    // Bonus tracks completed or skipped.
    virtual int TrackCompletedId() const = 0;
    virtual void SetFullProgress() = 0;
    virtual void SkipBonusTrack() = 0;
    virtual void SetBonusTrackEnabled(bool isEnabled) = 0;
};

}  // namespace fw
