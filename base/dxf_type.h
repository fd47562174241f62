// The mapping of a DXF group code to the host result type that says how the
// value of a list cell or result buffer is held. Every routine that copies,
// compares or releases a typed value maps its type through here first.
#pragma once

// Result types (above 2000) pass unchanged; integer groups are carried as
// 16-bit integers (RTSHORT); a code without a value kind gives RTNONE.
short dxf_restype(int code);
