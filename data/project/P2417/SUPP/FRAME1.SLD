AutoCAD Slide
 FRAME1 preview of the sample project (placeholder slide)
