#pragma once

namespace wk {

/// A number that upgrades change during a battle: (1 + deltaPercent) * baseVal + delta. It copies as a plain value,
/// which serves for `Copy` and `Clone`.
class DeltaValFloat {
public:
    DeltaValFloat() = default;
    explicit DeltaValFloat(float base) { SetBaseVal(base); }

    float Value() const { return _value; }
    float baseVal() const { return _baseVal; }
    /// A fraction, never below -1.
    float deltaPercent() const { return _deltaPercent; }
    float delta() const { return _delta; }

    void SetBaseVal(float base) {
        _baseVal = base;
        Calc();
    }
    void SetDeltaPercent(float fraction) {
        _deltaPercent = fraction < -1 ? -1 : fraction;
        Calc();
    }
    void SetDelta(float delta) {
        _delta = delta;
        Calc();
    }
    void AddDeltaPercent(float fraction) { SetDeltaPercent(_deltaPercent + fraction); }
    void AddDelta(float delta) { SetDelta(_delta + delta); }

    void Calc() { _value = (_deltaPercent + 1) * _baseVal + _delta; }
    void Reset() { *this = {}; }

protected:
    float _value = 0;

private:
    float _deltaPercent = 0;
    float _baseVal = 0;
    float _delta = 0;
};

/// A changing value that a debuff can also count down directly.
class DeltaValFloatPlain : public DeltaValFloat {
public:
    using DeltaValFloat::DeltaValFloat;

    /// Holds until one of the parts is next set.
    void SetValue(float value) { _value = value; }
};

/// A count that upgrades change during a battle: baseVal + delta. The sum is taken at each read, so it keeps no
/// `_value` and needs no `Calc`.
class DeltaValInt {
public:
    DeltaValInt() = default;
    explicit DeltaValInt(int base) : _baseVal(base) {}

    int Value() const { return _baseVal + _delta; }
    int delta() const { return _delta; }

    void SetBaseVal(int base) { _baseVal = base; }
    void SetDelta(int delta) { _delta = delta; }
    void AddDelta(int delta) { _delta += delta; }

private:
    int _delta = 0;
    int _baseVal = 0;
};

}  // namespace wk
