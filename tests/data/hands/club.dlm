[Document]
Headline=Club pairs
Status=Sealed
Duplicates=1
From board=1
To board=6
Board 1=eddnlefnemapegidlkjggclgml
Board 2=bpkaifdocnllbejahbolbmhlfk
Board 3=nhdfmgddbgchkcbnlclieomkhe
Board 4=lnfjnilnlaiodihjjlgbmibeap
Board 5=icgoiohmpcanggiejnnnibfapl
Board 6=pimelmcbkeoigahfenckhlhmfo
Board 7=aaaaaabffffffkkkkkklpppppp
Checksum=000000
