// The pipe-class specification lookup: the specification data of a
// component from the rows of its pipe class (<prj>SP.DBF, loaded per
// drawing), with a choice among several fitting rows (dialog "pcla_pop"),
// the designer's own data for the wildcard class "*" (dialog "outsp"), and
// the gasket thickness that a class gives to a gasket code.
#pragma once

#include "base/dbft.h"
#include "host/ads.h"
#include "host/dcl.h"
#include "records/cmp_p.h"

// Lookup modes: no dialogs, every report printed and the first fitting row
// taken; interactive, the designer chooses among fitting rows and reports
// are boxes. Any other mode: boxes, and the first fitting row.
#define SPEC_MODE_PRINT 0
#define SPEC_MODE_CHOOSE 1

// Fills the specification fields of the record (ope, rat, rat2, sch, sch2,
// end 1 and 2, mat, coda, gas, stu, std, spool, thck) for its cod, pcla and
// pc at the two diameter codes (diam2 six blanks for a component without a
// second diameter). RTNORM when the record holds the specification data;
// RTERROR after one report otherwise (or when a dialog is cancelled).
int spec_lookup(cmp_p* rec, const zt_char* diam1, const zt_char* diam2, short mode);

// The choice among the fitting rows of the table "tpcla_al" in "pcla_pop":
// on OK the chosen row is the table's current row, RTNORM; cancel RTERROR.
int dlg_pcla_pop(dbft* rows, const zt_char* pcla, const zt_char* diam1);
// The designer's data of a component of the wildcard class in "outsp": on
// OK rat, sch, end 1 and 2, mat, coda, rat2, sch2, std, gas and spool of the
// record are written, RTNORM; cancel RTERROR.
int dlg_outsp(cmp_p* rec);
// Their tile callbacks.
void dlg_pcla_pop_cb(ads_callback_packet* cpkt);
void dlg_outsp_cb(ads_callback_packet* cpkt);

// The gasket thickness that the class gives to the gasket code at the
// diameter code into *thck. report 0 prints the reports, otherwise they are
// boxes; in_use is the thickness in use, shown in a report. RTNORM with a
// thickness above 0; RTERROR otherwise, also for the wildcard class and for
// a gasket code whose thickness does not come from the specification.
int spec_gas_thck(const zt_char* pcla, const zt_char* gas, const zt_char* diam, double* thck, short report,
                  double in_use);
