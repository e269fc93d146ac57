// Research tool, not part of the build: an annealing search for scanword definition patterns on a
// grid whose axes are periodic (a torus) or bounded, with some cells fixed. It found the repeated
// patterns the repair search starts from (src/scanword/ScanSmartGenerator.cpp, TileStart), with
// MAXLEN=8 on a 6 x 12 torus: ./scan-torus-search 6 12 0 0 SEED
//
//   g++ -O2 -o scan-torus-search scripts/scan-torus-search.cpp
//   ./scan-torus-search WIDTH HEIGHT BOUNDED_X BOUNDED_Y SEED [FIXED_FILE]
//
// FIXED_FILE has HEIGHT lines of WIDTH characters: '#' a fixed definition, 'o' a fixed letter,
// '.' free. Every word must be MINLEN … MAXLEN letters long (environment, defaults 5 and 16) and
// crossed twice, every letter in a word, no 3 x 3 letters, one definition per word with the
// standard codes. The pattern printed shows each definition by the document's cell character.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <cmath>
#include <random>
#include <string>
int P, Q; bool bX=false, bY=false; std::vector<int> D, FIX; int minLen=getenv("MINLEN")?atoi(getenv("MINLEN")):5; int maxLen=getenv("MAXLEN")?atoi(getenv("MAXLEN")):16;
// Edge strips: the lines of the window within IGNORE_L / IGNORE_R / IGNORE_T / IGNORE_B of a side
// hold the fixed pattern cut by the window; nothing there counts, so that the search only judges
// the free strip and where it meets the pattern.
int igL=getenv("IGNORE_L")?atoi(getenv("IGNORE_L")):0, igR=getenv("IGNORE_R")?atoi(getenv("IGNORE_R")):0;
int igT=getenv("IGNORE_T")?atoi(getenv("IGNORE_T")):0, igB=getenv("IGNORE_B")?atoi(getenv("IGNORE_B")):0;
int wrap(int v,int n){ return ((v%n)+n)%n; }
int at(int x,int y){ if(bX&&(x<0||x>=P)) return 2; if(bY&&(y<0||y>=Q)) return 2; return D[wrap(y,Q)*P+wrap(x,P)]; }
int idx(int x,int y){ return wrap(y,Q)*P+wrap(x,P); }
bool counted(int x,int y){ x=wrap(x,P); y=wrap(y,Q); return x>=igL && x<P-igR && y>=igT && y<Q-igB; }
struct Word{int x,y,len; bool h; bool counted;}; std::vector<Word> words; std::vector<int> defs;
std::vector<std::vector<int>> cand, cc; std::vector<int> mw, md, seen, code; int stampv;
bool aug(int w){ for(int d:cand[w]){ if(seen[d]==stampv) continue; seen[d]=stampv; if(md[d]<0||aug(md[d])){md[d]=w;mw[w]=d;return true;} } return false; }
int n4=0; // four-letter words in the last evaluation
int allow4=getenv("ALLOW4")?atoi(getenv("ALLOW4")):0; // accepted per pattern when MINLEN is 5
int eval(bool verbose=false){
  int cost=0; n4=0; words.clear(); std::vector<int> inw(P*Q,0);
  for(int h=0;h<2;h++){
    int lines = h? Q:P, n = h? P:Q; bool bounded = h? bX:bY;
    for(int a=0;a<lines;a++){
      auto cell=[&](int i){ return h? at(i,a): at(a,i); };
      int startI=0, endI=n;
      if(!bounded){ int f=-1; for(int i=0;i<n;i++) if(cell(i)){f=i;break;} if(f<0){cost+=10;continue;} startI=f+1; endI=f+1+n; }
      for(int i=startI;i<endI;i++){
        if(cell(i)) continue;
        if(!cell(i-1)) continue;
        int l=0; while(!cell(i+l)) l++;
        if(l>=2){ int x= h? wrap(i,P):a, y= h? a: wrap(i,Q); bool any=false;
          for(int j=0;j<l;j++) any = any || counted(h? i+j: a, h? a: i+j);
          words.push_back({x,y,l,(bool)h,any});
          int crossed=0; for(int j=0;j<l;j++){ int xx= h? i+j: a, yy= h? a: i+j; inw[idx(xx,yy)] |= h?1:2;
            crossed += h? (!at(xx,yy-1)||!at(xx,yy+1)) : (!at(xx-1,yy)||!at(xx+1,yy)); }
          if(any){ if(l>maxLen) cost+=3; if(l<minLen) cost+= (l<=3? 4:2); if(l==4) ++n4; if(crossed<2) cost+=2; } }
      }
    }
  }
  for(int y=0;y<Q;y++)for(int x=0;x<P;x++){ if(!counted(x,y)) continue; if(!at(x,y) && !inw[idx(x,y)]) cost+=3;
    bool all=true; for(int dy=-1;dy<=1;dy++)for(int dx=-1;dx<=1;dx++) all = all && !at(x+dx,y+dy); if(all) cost+=2; }
  defs.clear(); std::vector<int> di(P*Q,-1);
  for(int y=0;y<Q;y++)for(int x=0;x<P;x++) if(at(x,y)==1){ di[y*P+x]=defs.size(); defs.push_back(y*P+x); }
  static const int AX[][3]={{-1,0,14},{0,-1,16},{0,1,12},{1,-1,17},{1,1,11}};
  static const int DX[][3]={{0,-1,26},{-1,0,24},{1,0,28},{1,1,21}};
  int nw=words.size(); cand.assign(nw,{}); cc.assign(nw,{});
  for(int w=0;w<nw;w++){ auto&wd=words[w]; auto add=[&](const int (*t)[3], int k){ for(int i=0;i<k;i++){ int X=wd.x+t[i][0], Y=wd.y+t[i][1]; if(at(X,Y)==1){ cand[w].push_back(di[idx(X,Y)]); cc[w].push_back(t[i][2]);} } };
    if(wd.h) add(AX,5); else add(DX,4); }
  mw.assign(nw,-1); md.assign(defs.size(),-1); seen.assign(defs.size(),0); stampv=0; int m=0;
  for(int w=0;w<nw;w++){ ++stampv; if(aug(w)) m++; }
  for(int w=0;w<nw;w++) if(mw[w]<0 && words[w].counted) cost+=2;
  for(size_t d=0;d<defs.size();d++) if(md[d]<0 && counted(defs[d]%P, defs[d]/P)) cost+=2;
  code.assign(P*Q,0);
  for(int w=0;w<nw;w++) if(mw[w]>=0){ int p=defs[mw[w]]; for(size_t i=0;i<cand[w].size();i++) if(cand[w][i]==mw[w]) code[p]=cc[w][i]; }
  auto cd=[&](int x,int y){ if(at(x,y)!=1) return 0; return code[idx(x,y)]; };
  for(int y=0;y<Q;y++)for(int x=0;x<P;x++) if(counted(x,y)){ if(cd(x,y)==26&&cd(x-1,y)==26&&cd(x+1,y)==26) cost+=1; if(cd(x,y)==14&&cd(x,y-1)==14&&cd(x,y+1)==14) cost+=1; }
  if(verbose) printf("words %d defs %d matched %d four %d\n", nw,(int)defs.size(),m,n4);
  return cost;
}
// usage: strip P Q bX bY seed [fixfile]
int main(int argc,char**argv){
  P=atoi(argv[1]); Q=atoi(argv[2]); bX=atoi(argv[3]); bY=atoi(argv[4]); int seed=atoi(argv[5]);
  D.assign(P*Q,0); FIX.assign(P*Q,0);
  if(argc>6){ FILE*f=fopen(argv[6],"r"); char buf[256]; int y=0; while(fgets(buf,256,f)&&y<Q){ for(int x=0;x<P && buf[x] && buf[x]!='\n';x++){ if(buf[x]=='#'){D[y*P+x]=1;FIX[y*P+x]=1;} else if(buf[x]=='o'){FIX[y*P+x]=1;} } y++; } fclose(f); }
  std::vector<int> freeCells; for(int i=0;i<P*Q;i++) if(!FIX[i]) freeCells.push_back(i);
  std::vector<int> D0=D;
  std::mt19937_64 rng(seed);
  const int restarts=getenv("RESTARTS")?atoi(getenv("RESTARTS")):100; const long iters=getenv("ITERS")?atol(getenv("ITERS")):300000;
  for(int restart=0;restart<restarts;restart++){
    D=D0; for(int i:freeCells) D[i]=(rng()%4==0);
    int cur=eval(); int curN4=n4; double T=0.6;
    for(long it=0; it<iters && !(cur==2*curN4 && curN4<=allow4); it++){
      int i=freeCells[rng()%freeCells.size()]; int j=-1;
      if(rng()%3==0){ j=freeCells[rng()%freeCells.size()]; if(D[i]==D[j]) j=-1; }
      D[i]^=1; if(j>=0) D[j]^=1;
      int c=eval(); int d=c-cur;
      if(d<=0 || std::uniform_real_distribution<>(0,1)(rng) < std::exp(-d/T)) { cur=c; curN4=n4; } else { D[i]^=1; if(j>=0) D[j]^=1; }
    }
    eval(); if(cur==2*n4 && n4<=allow4){ eval(true);
      for(int y=0;y<Q;y++){ for(int x=0;x<P;x++){ int c=code[y*P+x]; printf("%s", D[y*P+x]? (c==14?"5":c==16?"7":c==12?"3":c==17?"9":c==11?"1":c==26?"8":c==24?"6":c==28?"0":c==21?"2":"?") : "."); } printf("\n"); }
      return 0; }
    fprintf(stderr,"restart %d cost %d\n",restart,cur);
  }
  printf("none\n"); return 1;
}
