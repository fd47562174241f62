AutoCAD Slide
 SHOE1 preview of the sample project (placeholder slide)
