#pragma once

namespace wk {

/// A number that upgrades change during a battle: (1 + deltaPercent) * baseVal + delta.
class DeltaValFloat {
public:
    DeltaValFloat() = default;
    explicit DeltaValFloat(float base) { SetBaseVal(base); }

    float Value() const { return value_; }
    float baseVal() const { return baseVal_; }
    /// A fraction, never below -1.
    float deltaPercent() const { return deltaPercent_; }
    float delta() const { return delta_; }

    void SetBaseVal(float base) {
        baseVal_ = base;
        Calc();
    }
    void SetDeltaPercent(float fraction) {
        deltaPercent_ = fraction < -1 ? -1 : fraction;
        Calc();
    }
    void SetDelta(float delta) {
        delta_ = delta;
        Calc();
    }
    void AddDeltaPercent(float fraction) { SetDeltaPercent(deltaPercent_ + fraction); }
    void AddDelta(float delta) { SetDelta(delta_ + delta); }

    void Calc() { value_ = (deltaPercent_ + 1) * baseVal_ + delta_; }
    void Reset() { *this = {}; }

protected:
    float value_ = 0;

private:
    float deltaPercent_ = 0;
    float baseVal_ = 0;
    float delta_ = 0;
};

/// A changing value that a debuff can also count down directly.
class DeltaValFloatPlain : public DeltaValFloat {
public:
    using DeltaValFloat::DeltaValFloat;

    /// Holds until one of the parts is next set.
    void SetValue(float value) { value_ = value; }
};

/// A count that upgrades change during a battle: baseVal + delta.
class DeltaValInt {
public:
    DeltaValInt() = default;
    explicit DeltaValInt(int base) : baseVal_(base) {}

    int Value() const { return baseVal_ + delta_; }
    int delta() const { return delta_; }

    void SetBaseVal(int base) { baseVal_ = base; }
    void SetDelta(int delta) { delta_ = delta; }
    void AddDelta(int delta) { delta_ += delta; }

private:
    int delta_ = 0;
    int baseVal_ = 0;
};

}  // namespace wk
