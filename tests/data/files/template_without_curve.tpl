[template-name]
name=ohne Kurve

[fit-options]
useA=true
