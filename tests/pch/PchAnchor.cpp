// The one translation unit of sf_test_pch, the target whose precompiled
// header every test executable reuses.
