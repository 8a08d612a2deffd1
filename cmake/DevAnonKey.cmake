# The local backend's development anon key: a JWT of the hosted form (role "anon"), signed with a
# public development secret. It protects nothing; hosted builds pass their own CORVANTA_ANON_KEY.
set(CORVANTA_DEV_ANON_KEY "eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9.eyJpc3MiOiJjb3J2YW50YS1sb2NhbCIsInJlZiI6ImNvcnZhbnRhLWxvY2FsIiwicm9sZSI6ImFub24iLCJpYXQiOjE3NjcyMjU2MDAsImV4cCI6MjA4Mjc1ODQwMH0.Uj0S03vGZOVWjHaS110l4lxI5umQEDrw6-e2P7fVnok")
