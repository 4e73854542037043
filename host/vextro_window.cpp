RegisterGpuTexturePlugin(engine);

#RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

c RegisterGpuTexturePlugin(engine);

l RegisterGpuTexturePlugin(engine);

u RegisterGpuTexturePlugin(engine);

d RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

"  RegisterGpuTexturePlugin(engine);

    v RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

x RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

_ RegisterGpuTexturePlugin(engine);

w RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

d RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

w RegisterGpuTexturePlugin(engine);

.RegisterGpuTexturePlugin(engine);

h RegisterGpuTexturePlugin(engine);

"  RegisterGpuTexturePlugin(engine);

    RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

#RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

c RegisterGpuTexturePlugin(engine);

l RegisterGpuTexturePlugin(engine);

u RegisterGpuTexturePlugin(engine);

d RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

< RegisterGpuTexturePlugin(engine);

Q RegisterGpuTexturePlugin(engine);

M RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

a RegisterGpuTexturePlugin(engine);

O RegisterGpuTexturePlugin(engine);

b RegisterGpuTexturePlugin(engine);

j RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

c RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

> RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

#RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

c RegisterGpuTexturePlugin(engine);

l RegisterGpuTexturePlugin(engine);

u RegisterGpuTexturePlugin(engine);

d RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

< RegisterGpuTexturePlugin(engine);

Q RegisterGpuTexturePlugin(engine);

Q RegisterGpuTexturePlugin(engine);

u RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

c RegisterGpuTexturePlugin(engine);

k RegisterGpuTexturePlugin(engine);

V RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

w RegisterGpuTexturePlugin(engine);

> RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

#RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

c RegisterGpuTexturePlugin(engine);

l RegisterGpuTexturePlugin(engine);

u RegisterGpuTexturePlugin(engine);

d RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

"  RegisterGpuTexturePlugin(engine);

    c RegisterGpuTexturePlugin(engine);

h RegisterGpuTexturePlugin(engine);

a RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

l RegisterGpuTexturePlugin(engine);

s RegisterGpuTexturePlugin(engine);

/ RegisterGpuTexturePlugin(engine);

c RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

a RegisterGpuTexturePlugin(engine);

c RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

s RegisterGpuTexturePlugin(engine);

.RegisterGpuTexturePlugin(engine);

h RegisterGpuTexturePlugin(engine);

"  RegisterGpuTexturePlugin(engine);

    RegisterGpuTexturePlugin(engine);

#RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

c RegisterGpuTexturePlugin(engine);

l RegisterGpuTexturePlugin(engine);

u RegisterGpuTexturePlugin(engine);

d RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

"  RegisterGpuTexturePlugin(engine);

    d RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

a RegisterGpuTexturePlugin(engine);

g RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

s RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

c RegisterGpuTexturePlugin(engine);

s RegisterGpuTexturePlugin(engine);

.RegisterGpuTexturePlugin(engine);

h RegisterGpuTexturePlugin(engine);

"  RegisterGpuTexturePlugin(engine);

    RegisterGpuTexturePlugin(engine);

#RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

c RegisterGpuTexturePlugin(engine);

l RegisterGpuTexturePlugin(engine);

u RegisterGpuTexturePlugin(engine);

d RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

"  RegisterGpuTexturePlugin(engine);

    r RegisterGpuTexturePlugin(engine);

g RegisterGpuTexturePlugin(engine);

b RegisterGpuTexturePlugin(engine);

a RegisterGpuTexturePlugin(engine);

_ RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

x RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

u RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

_ RegisterGpuTexturePlugin(engine);

p RegisterGpuTexturePlugin(engine);

l RegisterGpuTexturePlugin(engine);

u RegisterGpuTexturePlugin(engine);

g RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

.RegisterGpuTexturePlugin(engine);

h RegisterGpuTexturePlugin(engine);

"  RegisterGpuTexturePlugin(engine);

    RegisterGpuTexturePlugin(engine);

#RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

c RegisterGpuTexturePlugin(engine);

l RegisterGpuTexturePlugin(engine);

u RegisterGpuTexturePlugin(engine);

d RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

"  RegisterGpuTexturePlugin(engine);

    x RegisterGpuTexturePlugin(engine);

1 RegisterGpuTexturePlugin(engine);

1 RegisterGpuTexturePlugin(engine);

_ RegisterGpuTexturePlugin(engine);

s RegisterGpuTexturePlugin(engine);

u RegisterGpuTexturePlugin(engine);

p RegisterGpuTexturePlugin(engine);

p RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

.RegisterGpuTexturePlugin(engine);

h RegisterGpuTexturePlugin(engine);

"  RegisterGpuTexturePlugin(engine);

    RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

a RegisterGpuTexturePlugin(engine);

m RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

s RegisterGpuTexturePlugin(engine);

p RegisterGpuTexturePlugin(engine);

a RegisterGpuTexturePlugin(engine);

c RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

{
  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  c RegisterGpuTexturePlugin(engine);

  o RegisterGpuTexturePlugin(engine);

  n RegisterGpuTexturePlugin(engine);

  s RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  x RegisterGpuTexturePlugin(engine);

  p RegisterGpuTexturePlugin(engine);

  r RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  c RegisterGpuTexturePlugin(engine);

  o RegisterGpuTexturePlugin(engine);

  n RegisterGpuTexturePlugin(engine);

  s RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  c RegisterGpuTexturePlugin(engine);

  h RegisterGpuTexturePlugin(engine);

  a RegisterGpuTexturePlugin(engine);

  r RegisterGpuTexturePlugin(engine);

  *RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  k RegisterGpuTexturePlugin(engine);

  R RegisterGpuTexturePlugin(engine);

  g RegisterGpuTexturePlugin(engine);

  b RegisterGpuTexturePlugin(engine);

  a RegisterGpuTexturePlugin(engine);

  T RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  x RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  u RegisterGpuTexturePlugin(engine);

  r RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  P RegisterGpuTexturePlugin(engine);

  l RegisterGpuTexturePlugin(engine);

  u RegisterGpuTexturePlugin(engine);

  g RegisterGpuTexturePlugin(engine);

  i RegisterGpuTexturePlugin(engine);

  n RegisterGpuTexturePlugin(engine);

  N RegisterGpuTexturePlugin(engine);

  a RegisterGpuTexturePlugin(engine);

  m RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  = RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  "  RegisterGpuTexturePlugin(engine);

      R RegisterGpuTexturePlugin(engine);

  g RegisterGpuTexturePlugin(engine);

  b RegisterGpuTexturePlugin(engine);

  a RegisterGpuTexturePlugin(engine);

  T RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  x RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  u RegisterGpuTexturePlugin(engine);

  r RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  P RegisterGpuTexturePlugin(engine);

  l RegisterGpuTexturePlugin(engine);

  u RegisterGpuTexturePlugin(engine);

  g RegisterGpuTexturePlugin(engine);

  i RegisterGpuTexturePlugin(engine);

  n RegisterGpuTexturePlugin(engine);

  "  RegisterGpuTexturePlugin(engine);

      ;
  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  / RegisterGpuTexturePlugin(engine);

  / RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  T RegisterGpuTexturePlugin(engine);

  h RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  G RegisterGpuTexturePlugin(engine);

  P RegisterGpuTexturePlugin(engine);

  U RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  x RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  u RegisterGpuTexturePlugin(engine);

  r RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  p RegisterGpuTexturePlugin(engine);

  l RegisterGpuTexturePlugin(engine);

  u RegisterGpuTexturePlugin(engine);

  g RegisterGpuTexturePlugin(engine);

  -RegisterGpuTexturePlugin(engine);

  i RegisterGpuTexturePlugin(engine);

  n RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  r RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  g RegisterGpuTexturePlugin(engine);

  i RegisterGpuTexturePlugin(engine);

  s RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  r RegisterGpuTexturePlugin(engine);

  s RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  u RegisterGpuTexturePlugin(engine);

  n RegisterGpuTexturePlugin(engine);

  d RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  r RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  h RegisterGpuTexturePlugin(engine);

  i RegisterGpuTexturePlugin(engine);

  s RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  n RegisterGpuTexturePlugin(engine);

  a RegisterGpuTexturePlugin(engine);

  m RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  , RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  a RegisterGpuTexturePlugin(engine);

  f RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  r RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  h RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  o RegisterGpuTexturePlugin(engine);

  u RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  s RegisterGpuTexturePlugin(engine);

  i RegisterGpuTexturePlugin(engine);

  d RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  p RegisterGpuTexturePlugin(engine);

  l RegisterGpuTexturePlugin(engine);

  u RegisterGpuTexturePlugin(engine);

  g RegisterGpuTexturePlugin(engine);

  -RegisterGpuTexturePlugin(engine);

  i RegisterGpuTexturePlugin(engine);

  n RegisterGpuTexturePlugin(engine);

  s RegisterGpuTexturePlugin(engine);

  .RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  c RegisterGpuTexturePlugin(engine);

  o RegisterGpuTexturePlugin(engine);

  n RegisterGpuTexturePlugin(engine);

  s RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  x RegisterGpuTexturePlugin(engine);

  p RegisterGpuTexturePlugin(engine);

  r RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  c RegisterGpuTexturePlugin(engine);

  o RegisterGpuTexturePlugin(engine);

  n RegisterGpuTexturePlugin(engine);

  s RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  c RegisterGpuTexturePlugin(engine);

  h RegisterGpuTexturePlugin(engine);

  a RegisterGpuTexturePlugin(engine);

  r RegisterGpuTexturePlugin(engine);

  *RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  k RegisterGpuTexturePlugin(engine);

  G RegisterGpuTexturePlugin(engine);

  p RegisterGpuTexturePlugin(engine);

  u RegisterGpuTexturePlugin(engine);

  T RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  x RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  u RegisterGpuTexturePlugin(engine);

  r RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  P RegisterGpuTexturePlugin(engine);

  l RegisterGpuTexturePlugin(engine);

  u RegisterGpuTexturePlugin(engine);

  g RegisterGpuTexturePlugin(engine);

  i RegisterGpuTexturePlugin(engine);

  n RegisterGpuTexturePlugin(engine);

  N RegisterGpuTexturePlugin(engine);

  a RegisterGpuTexturePlugin(engine);

  m RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  = RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  "  RegisterGpuTexturePlugin(engine);

      G RegisterGpuTexturePlugin(engine);

  p RegisterGpuTexturePlugin(engine);

  u RegisterGpuTexturePlugin(engine);

  T RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  x RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  u RegisterGpuTexturePlugin(engine);

  r RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  P RegisterGpuTexturePlugin(engine);

  l RegisterGpuTexturePlugin(engine);

  u RegisterGpuTexturePlugin(engine);

  g RegisterGpuTexturePlugin(engine);

  i RegisterGpuTexturePlugin(engine);

  n RegisterGpuTexturePlugin(engine);

  "  RegisterGpuTexturePlugin(engine);

      ;
  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);
}
RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

/ RegisterGpuTexturePlugin(engine);

/ RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

a RegisterGpuTexturePlugin(engine);

m RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

s RegisterGpuTexturePlugin(engine);

p RegisterGpuTexturePlugin(engine);

a RegisterGpuTexturePlugin(engine);

c RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

V RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

x RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

W RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

d RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

w RegisterGpuTexturePlugin(engine);

:  RegisterGpuTexturePlugin(engine);

:  RegisterGpuTexturePlugin(engine);

V RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

x RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

W RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

d RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

w RegisterGpuTexturePlugin(engine);

(RegisterGpuTexturePlugin(engine);

 v RegisterGpuTexturePlugin(engine);

 e RegisterGpuTexturePlugin(engine);

 x RegisterGpuTexturePlugin(engine);

 t RegisterGpuTexturePlugin(engine);

 r RegisterGpuTexturePlugin(engine);

 o RegisterGpuTexturePlugin(engine);

 : RegisterGpuTexturePlugin(engine);

 : RegisterGpuTexturePlugin(engine);

 E RegisterGpuTexturePlugin(engine);

 n RegisterGpuTexturePlugin(engine);

 g RegisterGpuTexturePlugin(engine);

 i RegisterGpuTexturePlugin(engine);

 n RegisterGpuTexturePlugin(engine);

 e RegisterGpuTexturePlugin(engine);

 P RegisterGpuTexturePlugin(engine);

 r RegisterGpuTexturePlugin(engine);

 o RegisterGpuTexturePlugin(engine);

 j RegisterGpuTexturePlugin(engine);

 e RegisterGpuTexturePlugin(engine);

 c RegisterGpuTexturePlugin(engine);

 t RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 p RegisterGpuTexturePlugin(engine);

 r RegisterGpuTexturePlugin(engine);

 o RegisterGpuTexturePlugin(engine);

 j RegisterGpuTexturePlugin(engine);

 e RegisterGpuTexturePlugin(engine);

 c RegisterGpuTexturePlugin(engine);

 t RegisterGpuTexturePlugin(engine);

 ) RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

:  RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

p RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

j RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

c RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

_ RegisterGpuTexturePlugin(engine);

(RegisterGpuTexturePlugin(engine);

 s RegisterGpuTexturePlugin(engine);

 t RegisterGpuTexturePlugin(engine);

 d RegisterGpuTexturePlugin(engine);

 : RegisterGpuTexturePlugin(engine);

 : RegisterGpuTexturePlugin(engine);

 m RegisterGpuTexturePlugin(engine);

 o RegisterGpuTexturePlugin(engine);

 v RegisterGpuTexturePlugin(engine);

 e RegisterGpuTexturePlugin(engine);

 (RegisterGpuTexturePlugin(engine);

  p RegisterGpuTexturePlugin(engine);

  r RegisterGpuTexturePlugin(engine);

  o RegisterGpuTexturePlugin(engine);

  j RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  c RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  )RegisterGpuTexturePlugin(engine);

 ) RegisterGpuTexturePlugin(engine);

, RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

v RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

d RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

H RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

s RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

_ RegisterGpuTexturePlugin(engine);

(RegisterGpuTexturePlugin(engine);

 *RegisterGpuTexturePlugin(engine);

 t RegisterGpuTexturePlugin(engine);

 h RegisterGpuTexturePlugin(engine);

 i RegisterGpuTexturePlugin(engine);

 s RegisterGpuTexturePlugin(engine);

 ) RegisterGpuTexturePlugin(engine);

, RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

h RegisterGpuTexturePlugin(engine);

a RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

d RegisterGpuTexturePlugin(engine);

l RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

_ RegisterGpuTexturePlugin(engine);

(RegisterGpuTexturePlugin(engine);

 *RegisterGpuTexturePlugin(engine);

 t RegisterGpuTexturePlugin(engine);

 h RegisterGpuTexturePlugin(engine);

 i RegisterGpuTexturePlugin(engine);

 s RegisterGpuTexturePlugin(engine);

 , RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 v RegisterGpuTexturePlugin(engine);

 i RegisterGpuTexturePlugin(engine);

 d RegisterGpuTexturePlugin(engine);

 e RegisterGpuTexturePlugin(engine);

 o RegisterGpuTexturePlugin(engine);

 H RegisterGpuTexturePlugin(engine);

 o RegisterGpuTexturePlugin(engine);

 s RegisterGpuTexturePlugin(engine);

 t RegisterGpuTexturePlugin(engine);

 _ RegisterGpuTexturePlugin(engine);

 ) RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

{ RegisterGpuTexturePlugin(engine); }
RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

V RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

x RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

W RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

d RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

w RegisterGpuTexturePlugin(engine);

:  RegisterGpuTexturePlugin(engine);

:  RegisterGpuTexturePlugin(engine);

~RegisterGpuTexturePlugin(engine);

V RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

x RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

W RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

d RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

w RegisterGpuTexturePlugin(engine);

(RegisterGpuTexturePlugin(engine);

 ) RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

{
  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  D RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  s RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  r RegisterGpuTexturePlugin(engine);

  o RegisterGpuTexturePlugin(engine);

  y RegisterGpuTexturePlugin(engine);

  (RegisterGpuTexturePlugin(engine);

   ) RegisterGpuTexturePlugin(engine);

  ;
  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  c RegisterGpuTexturePlugin(engine);

  h RegisterGpuTexturePlugin(engine);

  a RegisterGpuTexturePlugin(engine);

  n RegisterGpuTexturePlugin(engine);

  n RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  l RegisterGpuTexturePlugin(engine);

  _ RegisterGpuTexturePlugin(engine);

  .RegisterGpuTexturePlugin(engine);

  r RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  s RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  (RegisterGpuTexturePlugin(engine);

   ) RegisterGpuTexturePlugin(engine);

  ;
  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  c RegisterGpuTexturePlugin(engine);

  o RegisterGpuTexturePlugin(engine);

  n RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  r RegisterGpuTexturePlugin(engine);

  o RegisterGpuTexturePlugin(engine);

  l RegisterGpuTexturePlugin(engine);

  l RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  r RegisterGpuTexturePlugin(engine);

  _ RegisterGpuTexturePlugin(engine);

  .RegisterGpuTexturePlugin(engine);

  r RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  s RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  (RegisterGpuTexturePlugin(engine);

   ) RegisterGpuTexturePlugin(engine);

  ;
  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);
}
RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

b RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

l RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

V RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

x RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

W RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

d RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

w RegisterGpuTexturePlugin(engine);

:  RegisterGpuTexturePlugin(engine);

:  RegisterGpuTexturePlugin(engine);

O RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

C RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

a RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

d RegisterGpuTexturePlugin(engine);

(RegisterGpuTexturePlugin(engine);

 ) RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

{
  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  i RegisterGpuTexturePlugin(engine);

  f RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  (RegisterGpuTexturePlugin(engine);

   !RegisterGpuTexturePlugin(engine);

   T RegisterGpuTexturePlugin(engine);

   o RegisterGpuTexturePlugin(engine);

   p RegisterGpuTexturePlugin(engine);

   L RegisterGpuTexturePlugin(engine);

   e RegisterGpuTexturePlugin(engine);

   v RegisterGpuTexturePlugin(engine);

   e RegisterGpuTexturePlugin(engine);

   l RegisterGpuTexturePlugin(engine);

   W RegisterGpuTexturePlugin(engine);

   i RegisterGpuTexturePlugin(engine);

   n RegisterGpuTexturePlugin(engine);

   d RegisterGpuTexturePlugin(engine);

   o RegisterGpuTexturePlugin(engine);

   w RegisterGpuTexturePlugin(engine);

   : RegisterGpuTexturePlugin(engine);

   : RegisterGpuTexturePlugin(engine);

   O RegisterGpuTexturePlugin(engine);

   n RegisterGpuTexturePlugin(engine);

   C RegisterGpuTexturePlugin(engine);

   r RegisterGpuTexturePlugin(engine);

   e RegisterGpuTexturePlugin(engine);

   a RegisterGpuTexturePlugin(engine);

   t RegisterGpuTexturePlugin(engine);

   e RegisterGpuTexturePlugin(engine);

   d RegisterGpuTexturePlugin(engine);

   (RegisterGpuTexturePlugin(engine);

    )RegisterGpuTexturePlugin(engine);

   ) RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  r RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  u RegisterGpuTexturePlugin(engine);

  r RegisterGpuTexturePlugin(engine);

  n RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  f RegisterGpuTexturePlugin(engine);

  a RegisterGpuTexturePlugin(engine);

  l RegisterGpuTexturePlugin(engine);

  s RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  ;
  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  c RegisterGpuTexturePlugin(engine);

  o RegisterGpuTexturePlugin(engine);

  n RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  r RegisterGpuTexturePlugin(engine);

  o RegisterGpuTexturePlugin(engine);

  l RegisterGpuTexturePlugin(engine);

  l RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  r RegisterGpuTexturePlugin(engine);

  _ RegisterGpuTexturePlugin(engine);

  .RegisterGpuTexturePlugin(engine);

  r RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  s RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  (RegisterGpuTexturePlugin(engine);

   ) RegisterGpuTexturePlugin(engine);

  ;
  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  c RegisterGpuTexturePlugin(engine);

  o RegisterGpuTexturePlugin(engine);

  n RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  r RegisterGpuTexturePlugin(engine);

  o RegisterGpuTexturePlugin(engine);

  l RegisterGpuTexturePlugin(engine);

  l RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  r RegisterGpuTexturePlugin(engine);

  _ RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  = RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  v RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  x RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  r RegisterGpuTexturePlugin(engine);

  o RegisterGpuTexturePlugin(engine);

:  RegisterGpuTexturePlugin(engine);

:  RegisterGpuTexturePlugin(engine);

V RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

w RegisterGpuTexturePlugin(engine);

C RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

l RegisterGpuTexturePlugin(engine);

l RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

:  RegisterGpuTexturePlugin(engine);

:  RegisterGpuTexturePlugin(engine);

c RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

a RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

(RegisterGpuTexturePlugin(engine);

 w RegisterGpuTexturePlugin(engine);

 i RegisterGpuTexturePlugin(engine);

 d RegisterGpuTexturePlugin(engine);

 t RegisterGpuTexturePlugin(engine);

 h RegisterGpuTexturePlugin(engine);

 (RegisterGpuTexturePlugin(engine);

  )RegisterGpuTexturePlugin(engine);

 , RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 h RegisterGpuTexturePlugin(engine);

 e RegisterGpuTexturePlugin(engine);

 i RegisterGpuTexturePlugin(engine);

 g RegisterGpuTexturePlugin(engine);

 h RegisterGpuTexturePlugin(engine);

 t RegisterGpuTexturePlugin(engine);

 (RegisterGpuTexturePlugin(engine);

  )RegisterGpuTexturePlugin(engine);

 , RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 p RegisterGpuTexturePlugin(engine);

 r RegisterGpuTexturePlugin(engine);

 o RegisterGpuTexturePlugin(engine);

 j RegisterGpuTexturePlugin(engine);

 e RegisterGpuTexturePlugin(engine);

 c RegisterGpuTexturePlugin(engine);

 t RegisterGpuTexturePlugin(engine);

 _ RegisterGpuTexturePlugin(engine);

 ) RegisterGpuTexturePlugin(engine);

;
RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

f RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

(RegisterGpuTexturePlugin(engine);

 !RegisterGpuTexturePlugin(engine);

 c RegisterGpuTexturePlugin(engine);

 o RegisterGpuTexturePlugin(engine);

 n RegisterGpuTexturePlugin(engine);

 t RegisterGpuTexturePlugin(engine);

 r RegisterGpuTexturePlugin(engine);

 o RegisterGpuTexturePlugin(engine);

 l RegisterGpuTexturePlugin(engine);

 l RegisterGpuTexturePlugin(engine);

 e RegisterGpuTexturePlugin(engine);

 r RegisterGpuTexturePlugin(engine);

 _ RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 | RegisterGpuTexturePlugin(engine);

 | RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 !RegisterGpuTexturePlugin(engine);

 c RegisterGpuTexturePlugin(engine);

 o RegisterGpuTexturePlugin(engine);

 n RegisterGpuTexturePlugin(engine);

 t RegisterGpuTexturePlugin(engine);

 r RegisterGpuTexturePlugin(engine);

 o RegisterGpuTexturePlugin(engine);

 l RegisterGpuTexturePlugin(engine);

 l RegisterGpuTexturePlugin(engine);

 e RegisterGpuTexturePlugin(engine);

 r RegisterGpuTexturePlugin(engine);

 _ RegisterGpuTexturePlugin(engine);

 - RegisterGpuTexturePlugin(engine);

 > RegisterGpuTexturePlugin(engine);

 v RegisterGpuTexturePlugin(engine);

 i RegisterGpuTexturePlugin(engine);

 e RegisterGpuTexturePlugin(engine);

 w RegisterGpuTexturePlugin(engine);

 (RegisterGpuTexturePlugin(engine);

  )RegisterGpuTexturePlugin(engine);

 ) RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

u RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

f RegisterGpuTexturePlugin(engine);

a RegisterGpuTexturePlugin(engine);

l RegisterGpuTexturePlugin(engine);

s RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

;
RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

v RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

x RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

:  RegisterGpuTexturePlugin(engine);

:  RegisterGpuTexturePlugin(engine);

E RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

g RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

&RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

g RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

= RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

c RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

l RegisterGpuTexturePlugin(engine);

l RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

_ RegisterGpuTexturePlugin(engine);

-RegisterGpuTexturePlugin(engine);

> RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

g RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

(RegisterGpuTexturePlugin(engine);

 ) RegisterGpuTexturePlugin(engine);

;
RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

R RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

g RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

s RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

P RegisterGpuTexturePlugin(engine);

l RegisterGpuTexturePlugin(engine);

u RegisterGpuTexturePlugin(engine);

g RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

s RegisterGpuTexturePlugin(engine);

(RegisterGpuTexturePlugin(engine);

 e RegisterGpuTexturePlugin(engine);

 n RegisterGpuTexturePlugin(engine);

 g RegisterGpuTexturePlugin(engine);

 i RegisterGpuTexturePlugin(engine);

 n RegisterGpuTexturePlugin(engine);

 e RegisterGpuTexturePlugin(engine);

 ) RegisterGpuTexturePlugin(engine);

;
RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

S RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

C RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

(RegisterGpuTexturePlugin(engine);

 c RegisterGpuTexturePlugin(engine);

 o RegisterGpuTexturePlugin(engine);

 n RegisterGpuTexturePlugin(engine);

 t RegisterGpuTexturePlugin(engine);

 r RegisterGpuTexturePlugin(engine);

 o RegisterGpuTexturePlugin(engine);

 l RegisterGpuTexturePlugin(engine);

 l RegisterGpuTexturePlugin(engine);

 e RegisterGpuTexturePlugin(engine);

 r RegisterGpuTexturePlugin(engine);

 _ RegisterGpuTexturePlugin(engine);

 - RegisterGpuTexturePlugin(engine);

 > RegisterGpuTexturePlugin(engine);

 v RegisterGpuTexturePlugin(engine);

 i RegisterGpuTexturePlugin(engine);

 e RegisterGpuTexturePlugin(engine);

 w RegisterGpuTexturePlugin(engine);

 (RegisterGpuTexturePlugin(engine);

  )RegisterGpuTexturePlugin(engine);

 ) RegisterGpuTexturePlugin(engine);

;
RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

g RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

.RegisterGpuTexturePlugin(engine);

s RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

N RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

x RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

F RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

a RegisterGpuTexturePlugin(engine);

m RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

C RegisterGpuTexturePlugin(engine);

a RegisterGpuTexturePlugin(engine);

l RegisterGpuTexturePlugin(engine);

l RegisterGpuTexturePlugin(engine);

b RegisterGpuTexturePlugin(engine);

a RegisterGpuTexturePlugin(engine);

c RegisterGpuTexturePlugin(engine);

k RegisterGpuTexturePlugin(engine);

(RegisterGpuTexturePlugin(engine);

     [RegisterGpuTexturePlugin(engine);

      t RegisterGpuTexturePlugin(engine);

      h RegisterGpuTexturePlugin(engine);

      i RegisterGpuTexturePlugin(engine);

      s RegisterGpuTexturePlugin(engine);

] RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 {
   RegisterGpuTexturePlugin(engine);

   RegisterGpuTexturePlugin(engine);

   RegisterGpuTexturePlugin(engine);

   RegisterGpuTexturePlugin(engine);

   RegisterGpuTexturePlugin(engine);

   RegisterGpuTexturePlugin(engine);

   R RegisterGpuTexturePlugin(engine);

   u RegisterGpuTexturePlugin(engine);

   n RegisterGpuTexturePlugin(engine);

   n RegisterGpuTexturePlugin(engine);

   e RegisterGpuTexturePlugin(engine);

   r RegisterGpuTexturePlugin(engine);

   L RegisterGpuTexturePlugin(engine);

   o RegisterGpuTexturePlugin(engine);

   g RegisterGpuTexturePlugin(engine);

   (RegisterGpuTexturePlugin(engine);

    "  RegisterGpuTexturePlugin(engine);

    n RegisterGpuTexturePlugin(engine);

    e RegisterGpuTexturePlugin(engine);

    x RegisterGpuTexturePlugin(engine);

    t RegisterGpuTexturePlugin(engine);

    RegisterGpuTexturePlugin(engine);

    f RegisterGpuTexturePlugin(engine);

    r RegisterGpuTexturePlugin(engine);

    a RegisterGpuTexturePlugin(engine);

    m RegisterGpuTexturePlugin(engine);

    e RegisterGpuTexturePlugin(engine);

    RegisterGpuTexturePlugin(engine);

    c RegisterGpuTexturePlugin(engine);

    a RegisterGpuTexturePlugin(engine);

    l RegisterGpuTexturePlugin(engine);

    l RegisterGpuTexturePlugin(engine);

    b RegisterGpuTexturePlugin(engine);

    a RegisterGpuTexturePlugin(engine);

    c RegisterGpuTexturePlugin(engine);

    k RegisterGpuTexturePlugin(engine);

    "  RegisterGpuTexturePlugin(engine);

    ) RegisterGpuTexturePlugin(engine);

   ;
   RegisterGpuTexturePlugin(engine);

   RegisterGpuTexturePlugin(engine);

   RegisterGpuTexturePlugin(engine);

   RegisterGpuTexturePlugin(engine);

   RegisterGpuTexturePlugin(engine);

   RegisterGpuTexturePlugin(engine);

   S RegisterGpuTexturePlugin(engine);

   h RegisterGpuTexturePlugin(engine);

   o RegisterGpuTexturePlugin(engine);

   w RegisterGpuTexturePlugin(engine);

   (RegisterGpuTexturePlugin(engine);

    ) RegisterGpuTexturePlugin(engine);

   ;
   RegisterGpuTexturePlugin(engine);

   RegisterGpuTexturePlugin(engine);

   RegisterGpuTexturePlugin(engine);

   RegisterGpuTexturePlugin(engine);
 } RegisterGpuTexturePlugin(engine);

 ) RegisterGpuTexturePlugin(engine);

;
RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

/ RegisterGpuTexturePlugin(engine);

/ RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

G RegisterGpuTexturePlugin(engine);

P RegisterGpuTexturePlugin(engine);

U RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

x RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

u RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

p RegisterGpuTexturePlugin(engine);

l RegisterGpuTexturePlugin(engine);

u RegisterGpuTexturePlugin(engine);

g RegisterGpuTexturePlugin(engine);

-RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

:  RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

g RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

s RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

d RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

h RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

w RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

h RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

g RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

.RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

g RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

s RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

a RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

F RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

P RegisterGpuTexturePlugin(engine);

l RegisterGpuTexturePlugin(engine);

u RegisterGpuTexturePlugin(engine);

g RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

(RegisterGpuTexturePlugin(engine);

 k RegisterGpuTexturePlugin(engine);

 G RegisterGpuTexturePlugin(engine);

 p RegisterGpuTexturePlugin(engine);

 u RegisterGpuTexturePlugin(engine);

 T RegisterGpuTexturePlugin(engine);

 e RegisterGpuTexturePlugin(engine);

 x RegisterGpuTexturePlugin(engine);

 t RegisterGpuTexturePlugin(engine);

 u RegisterGpuTexturePlugin(engine);

 r RegisterGpuTexturePlugin(engine);

 e RegisterGpuTexturePlugin(engine);

 P RegisterGpuTexturePlugin(engine);

 l RegisterGpuTexturePlugin(engine);

 u RegisterGpuTexturePlugin(engine);

 g RegisterGpuTexturePlugin(engine);

 i RegisterGpuTexturePlugin(engine);

 n RegisterGpuTexturePlugin(engine);

 N RegisterGpuTexturePlugin(engine);

 a RegisterGpuTexturePlugin(engine);

 m RegisterGpuTexturePlugin(engine);

 e RegisterGpuTexturePlugin(engine);

 ) RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

/ RegisterGpuTexturePlugin(engine);

/ RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

b RegisterGpuTexturePlugin(engine);

y RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

h RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

v RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

d RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

p RegisterGpuTexturePlugin(engine);

a RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

h RegisterGpuTexturePlugin(engine);

.RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

(RegisterGpuTexturePlugin(engine);

 v RegisterGpuTexturePlugin(engine);

 o RegisterGpuTexturePlugin(engine);

 i RegisterGpuTexturePlugin(engine);

 d RegisterGpuTexturePlugin(engine);

 ) RegisterGpuTexturePlugin(engine);

k RegisterGpuTexturePlugin(engine);

G RegisterGpuTexturePlugin(engine);

p RegisterGpuTexturePlugin(engine);

u RegisterGpuTexturePlugin(engine);

T RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

x RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

u RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

P RegisterGpuTexturePlugin(engine);

l RegisterGpuTexturePlugin(engine);

u RegisterGpuTexturePlugin(engine);

g RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

N RegisterGpuTexturePlugin(engine);

a RegisterGpuTexturePlugin(engine);

m RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

;
RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

c RegisterGpuTexturePlugin(engine);

h RegisterGpuTexturePlugin(engine);

a RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

l RegisterGpuTexturePlugin(engine);

_ RegisterGpuTexturePlugin(engine);

.RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

s RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

(RegisterGpuTexturePlugin(engine);

 ) RegisterGpuTexturePlugin(engine);

;
RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

c RegisterGpuTexturePlugin(engine);

h RegisterGpuTexturePlugin(engine);

a RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

l RegisterGpuTexturePlugin(engine);

_ RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

= RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

s RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

d RegisterGpuTexturePlugin(engine);

:  RegisterGpuTexturePlugin(engine);

:  RegisterGpuTexturePlugin(engine);

m RegisterGpuTexturePlugin(engine);

a RegisterGpuTexturePlugin(engine);

k RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

_ RegisterGpuTexturePlugin(engine);

u RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

q RegisterGpuTexturePlugin(engine);

u RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

< RegisterGpuTexturePlugin(engine);

c RegisterGpuTexturePlugin(engine);

h RegisterGpuTexturePlugin(engine);

a RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

l RegisterGpuTexturePlugin(engine);

s RegisterGpuTexturePlugin(engine);

:  RegisterGpuTexturePlugin(engine);

:  RegisterGpuTexturePlugin(engine);

M RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

h RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

d RegisterGpuTexturePlugin(engine);

C RegisterGpuTexturePlugin(engine);

h RegisterGpuTexturePlugin(engine);

a RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

l RegisterGpuTexturePlugin(engine);

> RegisterGpuTexturePlugin(engine);

(RegisterGpuTexturePlugin(engine);

 e RegisterGpuTexturePlugin(engine);

 n RegisterGpuTexturePlugin(engine);

 g RegisterGpuTexturePlugin(engine);

 i RegisterGpuTexturePlugin(engine);

 n RegisterGpuTexturePlugin(engine);

 e RegisterGpuTexturePlugin(engine);

     .RegisterGpuTexturePlugin(engine);

 h RegisterGpuTexturePlugin(engine);

 o RegisterGpuTexturePlugin(engine);

 s RegisterGpuTexturePlugin(engine);

 t RegisterGpuTexturePlugin(engine);

 M RegisterGpuTexturePlugin(engine);

 e RegisterGpuTexturePlugin(engine);

 s RegisterGpuTexturePlugin(engine);

 s RegisterGpuTexturePlugin(engine);

 e RegisterGpuTexturePlugin(engine);

 n RegisterGpuTexturePlugin(engine);

 g RegisterGpuTexturePlugin(engine);

 e RegisterGpuTexturePlugin(engine);

 r RegisterGpuTexturePlugin(engine);

 (RegisterGpuTexturePlugin(engine);

  )RegisterGpuTexturePlugin(engine);

 , RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 c RegisterGpuTexturePlugin(engine);

 h RegisterGpuTexturePlugin(engine);

 a RegisterGpuTexturePlugin(engine);

 n RegisterGpuTexturePlugin(engine);

 n RegisterGpuTexturePlugin(engine);

 e RegisterGpuTexturePlugin(engine);

 l RegisterGpuTexturePlugin(engine);

 s RegisterGpuTexturePlugin(engine);

 : RegisterGpuTexturePlugin(engine);

 : RegisterGpuTexturePlugin(engine);

 w RegisterGpuTexturePlugin(engine);

 i RegisterGpuTexturePlugin(engine);

 n RegisterGpuTexturePlugin(engine);

 d RegisterGpuTexturePlugin(engine);

 o RegisterGpuTexturePlugin(engine);

 w RegisterGpuTexturePlugin(engine);

 : RegisterGpuTexturePlugin(engine);

 : RegisterGpuTexturePlugin(engine);

 k RegisterGpuTexturePlugin(engine);

 C RegisterGpuTexturePlugin(engine);

 h RegisterGpuTexturePlugin(engine);

 a RegisterGpuTexturePlugin(engine);

 n RegisterGpuTexturePlugin(engine);

 n RegisterGpuTexturePlugin(engine);

 e RegisterGpuTexturePlugin(engine);

 l RegisterGpuTexturePlugin(engine);

 ) RegisterGpuTexturePlugin(engine);

;
RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

c RegisterGpuTexturePlugin(engine);

h RegisterGpuTexturePlugin(engine);

a RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

l RegisterGpuTexturePlugin(engine);

_ RegisterGpuTexturePlugin(engine);

-RegisterGpuTexturePlugin(engine);

> RegisterGpuTexturePlugin(engine);

s RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

M RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

h RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

d RegisterGpuTexturePlugin(engine);

C RegisterGpuTexturePlugin(engine);

a RegisterGpuTexturePlugin(engine);

l RegisterGpuTexturePlugin(engine);

l RegisterGpuTexturePlugin(engine);

H RegisterGpuTexturePlugin(engine);

a RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

d RegisterGpuTexturePlugin(engine);

l RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

(RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

     [RegisterGpuTexturePlugin(engine);

      t RegisterGpuTexturePlugin(engine);

      h RegisterGpuTexturePlugin(engine);

      i RegisterGpuTexturePlugin(engine);

      s RegisterGpuTexturePlugin(engine);

] RegisterGpuTexturePlugin(engine);

 (RegisterGpuTexturePlugin(engine);

  c RegisterGpuTexturePlugin(engine);

  o RegisterGpuTexturePlugin(engine);

  n RegisterGpuTexturePlugin(engine);

  s RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  c RegisterGpuTexturePlugin(engine);

  h RegisterGpuTexturePlugin(engine);

  a RegisterGpuTexturePlugin(engine);

  n RegisterGpuTexturePlugin(engine);

  n RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  l RegisterGpuTexturePlugin(engine);

  s RegisterGpuTexturePlugin(engine);

  : RegisterGpuTexturePlugin(engine);

  : RegisterGpuTexturePlugin(engine);

  M RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  h RegisterGpuTexturePlugin(engine);

  o RegisterGpuTexturePlugin(engine);

  d RegisterGpuTexturePlugin(engine);

  C RegisterGpuTexturePlugin(engine);

  a RegisterGpuTexturePlugin(engine);

  l RegisterGpuTexturePlugin(engine);

  l RegisterGpuTexturePlugin(engine);

  &RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  c RegisterGpuTexturePlugin(engine);

  a RegisterGpuTexturePlugin(engine);

  l RegisterGpuTexturePlugin(engine);

  l RegisterGpuTexturePlugin(engine);

  , RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  s RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  d RegisterGpuTexturePlugin(engine);

  : RegisterGpuTexturePlugin(engine);

  : RegisterGpuTexturePlugin(engine);

  u RegisterGpuTexturePlugin(engine);

  n RegisterGpuTexturePlugin(engine);

  i RegisterGpuTexturePlugin(engine);

  q RegisterGpuTexturePlugin(engine);

  u RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  _ RegisterGpuTexturePlugin(engine);

  p RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  r RegisterGpuTexturePlugin(engine);

  < RegisterGpuTexturePlugin(engine);

  c RegisterGpuTexturePlugin(engine);

  h RegisterGpuTexturePlugin(engine);

  a RegisterGpuTexturePlugin(engine);

  n RegisterGpuTexturePlugin(engine);

  n RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  l RegisterGpuTexturePlugin(engine);

  s RegisterGpuTexturePlugin(engine);

  : RegisterGpuTexturePlugin(engine);

  : RegisterGpuTexturePlugin(engine);

  M RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  h RegisterGpuTexturePlugin(engine);

  o RegisterGpuTexturePlugin(engine);

  d RegisterGpuTexturePlugin(engine);

  R RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  s RegisterGpuTexturePlugin(engine);

  p RegisterGpuTexturePlugin(engine);

  o RegisterGpuTexturePlugin(engine);

  n RegisterGpuTexturePlugin(engine);

  d RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  r RegisterGpuTexturePlugin(engine);

  > RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  r RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  p RegisterGpuTexturePlugin(engine);

  l RegisterGpuTexturePlugin(engine);

  y RegisterGpuTexturePlugin(engine);

  ) RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 {
   RegisterGpuTexturePlugin(engine);

   RegisterGpuTexturePlugin(engine);

   RegisterGpuTexturePlugin(engine);

   RegisterGpuTexturePlugin(engine);

   RegisterGpuTexturePlugin(engine);

   RegisterGpuTexturePlugin(engine);

   RegisterGpuTexturePlugin(engine);

   RegisterGpuTexturePlugin(engine);

   RegisterGpuTexturePlugin(engine);

   RegisterGpuTexturePlugin(engine);

   h RegisterGpuTexturePlugin(engine);

   a RegisterGpuTexturePlugin(engine);

   n RegisterGpuTexturePlugin(engine);

   d RegisterGpuTexturePlugin(engine);

   l RegisterGpuTexturePlugin(engine);

   e RegisterGpuTexturePlugin(engine);

   r RegisterGpuTexturePlugin(engine);

   _ RegisterGpuTexturePlugin(engine);

   .RegisterGpuTexturePlugin(engine);

   H RegisterGpuTexturePlugin(engine);

   a RegisterGpuTexturePlugin(engine);

   n RegisterGpuTexturePlugin(engine);

   d RegisterGpuTexturePlugin(engine);

   l RegisterGpuTexturePlugin(engine);

   e RegisterGpuTexturePlugin(engine);

   W RegisterGpuTexturePlugin(engine);

   i RegisterGpuTexturePlugin(engine);

   n RegisterGpuTexturePlugin(engine);

   d RegisterGpuTexturePlugin(engine);

   o RegisterGpuTexturePlugin(engine);

   w RegisterGpuTexturePlugin(engine);

   C RegisterGpuTexturePlugin(engine);

   h RegisterGpuTexturePlugin(engine);

   a RegisterGpuTexturePlugin(engine);

   n RegisterGpuTexturePlugin(engine);

   n RegisterGpuTexturePlugin(engine);

   e RegisterGpuTexturePlugin(engine);

   l RegisterGpuTexturePlugin(engine);

   C RegisterGpuTexturePlugin(engine);

   a RegisterGpuTexturePlugin(engine);

   l RegisterGpuTexturePlugin(engine);

   l RegisterGpuTexturePlugin(engine);

   (RegisterGpuTexturePlugin(engine);

    c RegisterGpuTexturePlugin(engine);

    a RegisterGpuTexturePlugin(engine);

    l RegisterGpuTexturePlugin(engine);

    l RegisterGpuTexturePlugin(engine);

    , RegisterGpuTexturePlugin(engine);

    RegisterGpuTexturePlugin(engine);

    s RegisterGpuTexturePlugin(engine);

    t RegisterGpuTexturePlugin(engine);

    d RegisterGpuTexturePlugin(engine);

    : RegisterGpuTexturePlugin(engine);

    : RegisterGpuTexturePlugin(engine);

    m RegisterGpuTexturePlugin(engine);

    o RegisterGpuTexturePlugin(engine);

    v RegisterGpuTexturePlugin(engine);

    e RegisterGpuTexturePlugin(engine);

    (RegisterGpuTexturePlugin(engine);

     r RegisterGpuTexturePlugin(engine);

     e RegisterGpuTexturePlugin(engine);

     p RegisterGpuTexturePlugin(engine);

     l RegisterGpuTexturePlugin(engine);

     y RegisterGpuTexturePlugin(engine);

     )RegisterGpuTexturePlugin(engine);

    ) RegisterGpuTexturePlugin(engine);

   ;
   RegisterGpuTexturePlugin(engine);

   RegisterGpuTexturePlugin(engine);

   RegisterGpuTexturePlugin(engine);

   RegisterGpuTexturePlugin(engine);

   RegisterGpuTexturePlugin(engine);

   RegisterGpuTexturePlugin(engine);

   RegisterGpuTexturePlugin(engine);

   RegisterGpuTexturePlugin(engine);
 } RegisterGpuTexturePlugin(engine);

 ) RegisterGpuTexturePlugin(engine);

;
RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

s RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

z RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

M RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

v RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

_ RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

= RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

s RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

d RegisterGpuTexturePlugin(engine);

:  RegisterGpuTexturePlugin(engine);

:  RegisterGpuTexturePlugin(engine);

m RegisterGpuTexturePlugin(engine);

a RegisterGpuTexturePlugin(engine);

k RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

_ RegisterGpuTexturePlugin(engine);

u RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

q RegisterGpuTexturePlugin(engine);

u RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

< RegisterGpuTexturePlugin(engine);

S RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

z RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

M RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

v RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

D RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

c RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

> RegisterGpuTexturePlugin(engine);

(  RegisterGpuTexturePlugin(engine);


  RegisterGpuTexturePlugin(engine);

   RegisterGpuTexturePlugin(engine);

   RegisterGpuTexturePlugin(engine);

   RegisterGpuTexturePlugin(engine);

   RegisterGpuTexturePlugin(engine);

   RegisterGpuTexturePlugin(engine);

   RegisterGpuTexturePlugin(engine);

x  RegisterGpuTexturePlugin(engine);

1  RegisterGpuTexturePlugin(engine);

1  RegisterGpuTexturePlugin(engine);

:  RegisterGpuTexturePlugin(engine);

:  RegisterGpuTexturePlugin(engine);

C  RegisterGpuTexturePlugin(engine);

o  RegisterGpuTexturePlugin(engine);

n  RegisterGpuTexturePlugin(engine);

n  RegisterGpuTexturePlugin(engine);

e  RegisterGpuTexturePlugin(engine);

c  RegisterGpuTexturePlugin(engine);

t  RegisterGpuTexturePlugin(engine);

i  RegisterGpuTexturePlugin(engine);

o  RegisterGpuTexturePlugin(engine);

n  RegisterGpuTexturePlugin(engine);

(  RegisterGpuTexturePlugin(engine);

)  RegisterGpuTexturePlugin(engine);

,  RegisterGpuTexturePlugin(engine);

   RegisterGpuTexturePlugin(engine);

[  RegisterGpuTexturePlugin(engine);

t  RegisterGpuTexturePlugin(engine);

h  RegisterGpuTexturePlugin(engine);

i  RegisterGpuTexturePlugin(engine);

s  RegisterGpuTexturePlugin(engine);

]  RegisterGpuTexturePlugin(engine);

   RegisterGpuTexturePlugin(engine);

{  RegisterGpuTexturePlugin(engine);

   RegisterGpuTexturePlugin(engine);

O  RegisterGpuTexturePlugin(engine);

n  RegisterGpuTexturePlugin(engine);

E  RegisterGpuTexturePlugin(engine);

n  RegisterGpuTexturePlugin(engine);

t  RegisterGpuTexturePlugin(engine);

e  RegisterGpuTexturePlugin(engine);

r  RegisterGpuTexturePlugin(engine);

S  RegisterGpuTexturePlugin(engine);

i  RegisterGpuTexturePlugin(engine);

z  RegisterGpuTexturePlugin(engine);

e  RegisterGpuTexturePlugin(engine);

M  RegisterGpuTexturePlugin(engine);

o  RegisterGpuTexturePlugin(engine);

v  RegisterGpuTexturePlugin(engine);

e  RegisterGpuTexturePlugin(engine);

(  RegisterGpuTexturePlugin(engine);

)  RegisterGpuTexturePlugin(engine);

;  RegisterGpuTexturePlugin(engine);

   RegisterGpuTexturePlugin(engine);

}  RegisterGpuTexturePlugin(engine);

,  RegisterGpuTexturePlugin(engine);

   RegisterGpuTexturePlugin(engine);

[  RegisterGpuTexturePlugin(engine);

t  RegisterGpuTexturePlugin(engine);

h  RegisterGpuTexturePlugin(engine);

i  RegisterGpuTexturePlugin(engine);

s  RegisterGpuTexturePlugin(engine);

]  RegisterGpuTexturePlugin(engine);

   RegisterGpuTexturePlugin(engine);

{  RegisterGpuTexturePlugin(engine);

   RegisterGpuTexturePlugin(engine);

O  RegisterGpuTexturePlugin(engine);

n  RegisterGpuTexturePlugin(engine);

E  RegisterGpuTexturePlugin(engine);

x  RegisterGpuTexturePlugin(engine);

i  RegisterGpuTexturePlugin(engine);

t  RegisterGpuTexturePlugin(engine);

S  RegisterGpuTexturePlugin(engine);

i  RegisterGpuTexturePlugin(engine);

z  RegisterGpuTexturePlugin(engine);

e  RegisterGpuTexturePlugin(engine);

M  RegisterGpuTexturePlugin(engine);

o  RegisterGpuTexturePlugin(engine);

v  RegisterGpuTexturePlugin(engine);

e  RegisterGpuTexturePlugin(engine);

(  RegisterGpuTexturePlugin(engine);

)  RegisterGpuTexturePlugin(engine);

;  RegisterGpuTexturePlugin(engine);

   RegisterGpuTexturePlugin(engine);

}  RegisterGpuTexturePlugin(engine);

)  RegisterGpuTexturePlugin(engine);

;
RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

s RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

z RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

M RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

v RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

_ RegisterGpuTexturePlugin(engine);

-RegisterGpuTexturePlugin(engine);

> RegisterGpuTexturePlugin(engine);

S RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

W RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

d RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

w RegisterGpuTexturePlugin(engine);

(RegisterGpuTexturePlugin(engine);

 G RegisterGpuTexturePlugin(engine);

 e RegisterGpuTexturePlugin(engine);

 t RegisterGpuTexturePlugin(engine);

 W RegisterGpuTexturePlugin(engine);

 i RegisterGpuTexturePlugin(engine);

 n RegisterGpuTexturePlugin(engine);

 d RegisterGpuTexturePlugin(engine);

 o RegisterGpuTexturePlugin(engine);

 w RegisterGpuTexturePlugin(engine);

 H RegisterGpuTexturePlugin(engine);

 a RegisterGpuTexturePlugin(engine);

 n RegisterGpuTexturePlugin(engine);

 d RegisterGpuTexturePlugin(engine);

 l RegisterGpuTexturePlugin(engine);

 e RegisterGpuTexturePlugin(engine);

 (RegisterGpuTexturePlugin(engine);

  )RegisterGpuTexturePlugin(engine);

 ) RegisterGpuTexturePlugin(engine);

;
RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

/ RegisterGpuTexturePlugin(engine);

/ RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

T RegisterGpuTexturePlugin(engine);

h RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

a RegisterGpuTexturePlugin(engine);

p RegisterGpuTexturePlugin(engine);

p RegisterGpuTexturePlugin(engine);

'  RegisterGpuTexturePlugin(engine);

    s RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

s RegisterGpuTexturePlugin(engine);

c RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

u RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

s RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

f RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

m RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

h RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

;
RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

s RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

c RegisterGpuTexturePlugin(engine);

h RegisterGpuTexturePlugin(engine);

a RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

l RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

c RegisterGpuTexturePlugin(engine);

a RegisterGpuTexturePlugin(engine);

l RegisterGpuTexturePlugin(engine);

l RegisterGpuTexturePlugin(engine);

s RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

a RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

v RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

h RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

u RegisterGpuTexturePlugin(engine);

g RegisterGpuTexturePlugin(engine);

h RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

h RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

v RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

l RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

p RegisterGpuTexturePlugin(engine);

.RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

f RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

(RegisterGpuTexturePlugin(engine);

 !RegisterGpuTexturePlugin(engine);

 e RegisterGpuTexturePlugin(engine);

 n RegisterGpuTexturePlugin(engine);

 g RegisterGpuTexturePlugin(engine);

 i RegisterGpuTexturePlugin(engine);

 n RegisterGpuTexturePlugin(engine);

 e RegisterGpuTexturePlugin(engine);

     .RegisterGpuTexturePlugin(engine);

 r RegisterGpuTexturePlugin(engine);

 u RegisterGpuTexturePlugin(engine);

 n RegisterGpuTexturePlugin(engine);

 (RegisterGpuTexturePlugin(engine);

  )RegisterGpuTexturePlugin(engine);

 ) RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

u RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

f RegisterGpuTexturePlugin(engine);

a RegisterGpuTexturePlugin(engine);

l RegisterGpuTexturePlugin(engine);

s RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

;
RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

g RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

.RegisterGpuTexturePlugin(engine);

f RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

c RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

R RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

d RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

a RegisterGpuTexturePlugin(engine);

w RegisterGpuTexturePlugin(engine);

(RegisterGpuTexturePlugin(engine);

 ) RegisterGpuTexturePlugin(engine);

;
RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

u RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

u RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

;
RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);
}
RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

v RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

d RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

V RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

x RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

W RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

d RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

w RegisterGpuTexturePlugin(engine);

:  RegisterGpuTexturePlugin(engine);

:  RegisterGpuTexturePlugin(engine);

R RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

g RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

s RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

P RegisterGpuTexturePlugin(engine);

l RegisterGpuTexturePlugin(engine);

u RegisterGpuTexturePlugin(engine);

g RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

s RegisterGpuTexturePlugin(engine);

(RegisterGpuTexturePlugin(engine);

 v RegisterGpuTexturePlugin(engine);

 e RegisterGpuTexturePlugin(engine);

 x RegisterGpuTexturePlugin(engine);

 t RegisterGpuTexturePlugin(engine);

 r RegisterGpuTexturePlugin(engine);

 o RegisterGpuTexturePlugin(engine);

 : RegisterGpuTexturePlugin(engine);

 : RegisterGpuTexturePlugin(engine);

 E RegisterGpuTexturePlugin(engine);

 n RegisterGpuTexturePlugin(engine);

 g RegisterGpuTexturePlugin(engine);

 i RegisterGpuTexturePlugin(engine);

 n RegisterGpuTexturePlugin(engine);

 e RegisterGpuTexturePlugin(engine);

 &RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 e RegisterGpuTexturePlugin(engine);

 n RegisterGpuTexturePlugin(engine);

 g RegisterGpuTexturePlugin(engine);

 i RegisterGpuTexturePlugin(engine);

 n RegisterGpuTexturePlugin(engine);

 e RegisterGpuTexturePlugin(engine);

 ) RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

{
  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  / RegisterGpuTexturePlugin(engine);

  / RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  F RegisterGpuTexturePlugin(engine);

  i RegisterGpuTexturePlugin(engine);

  l RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  d RegisterGpuTexturePlugin(engine);

  r RegisterGpuTexturePlugin(engine);

  o RegisterGpuTexturePlugin(engine);

  p RegisterGpuTexturePlugin(engine);

  s RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  a RegisterGpuTexturePlugin(engine);

  r RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  b RegisterGpuTexturePlugin(engine);

  u RegisterGpuTexturePlugin(engine);

  i RegisterGpuTexturePlugin(engine);

  l RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  i RegisterGpuTexturePlugin(engine);

  n RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  o RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  h RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  o RegisterGpuTexturePlugin(engine);

  o RegisterGpuTexturePlugin(engine);

  l RegisterGpuTexturePlugin(engine);

  k RegisterGpuTexturePlugin(engine);

  i RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  ;
  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  h RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  o RegisterGpuTexturePlugin(engine);

  n RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  o RegisterGpuTexturePlugin(engine);

  u RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  s RegisterGpuTexturePlugin(engine);

  i RegisterGpuTexturePlugin(engine);

  d RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  p RegisterGpuTexturePlugin(engine);

  l RegisterGpuTexturePlugin(engine);

  u RegisterGpuTexturePlugin(engine);

  g RegisterGpuTexturePlugin(engine);

  -RegisterGpuTexturePlugin(engine);

  i RegisterGpuTexturePlugin(engine);

  n RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  l RegisterGpuTexturePlugin(engine);

  i RegisterGpuTexturePlugin(engine);

  b RegisterGpuTexturePlugin(engine);

  r RegisterGpuTexturePlugin(engine);

  a RegisterGpuTexturePlugin(engine);

  r RegisterGpuTexturePlugin(engine);

  y RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  i RegisterGpuTexturePlugin(engine);

  s RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  h RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  / RegisterGpuTexturePlugin(engine);

  / RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  R RegisterGpuTexturePlugin(engine);

  G RegisterGpuTexturePlugin(engine);

  B RegisterGpuTexturePlugin(engine);

  A RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  p RegisterGpuTexturePlugin(engine);

  i RegisterGpuTexturePlugin(engine);

  x RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  l RegisterGpuTexturePlugin(engine);

  -RegisterGpuTexturePlugin(engine);

  b RegisterGpuTexturePlugin(engine);

  u RegisterGpuTexturePlugin(engine);

  f RegisterGpuTexturePlugin(engine);

  f RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  r RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  x RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  u RegisterGpuTexturePlugin(engine);

  r RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  r RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  n RegisterGpuTexturePlugin(engine);

  d RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  r RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  r RegisterGpuTexturePlugin(engine);

  .RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  R RegisterGpuTexturePlugin(engine);

  g RegisterGpuTexturePlugin(engine);

  b RegisterGpuTexturePlugin(engine);

  a RegisterGpuTexturePlugin(engine);

  T RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  x RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  u RegisterGpuTexturePlugin(engine);

  r RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  P RegisterGpuTexturePlugin(engine);

  l RegisterGpuTexturePlugin(engine);

  u RegisterGpuTexturePlugin(engine);

  g RegisterGpuTexturePlugin(engine);

  i RegisterGpuTexturePlugin(engine);

  n RegisterGpuTexturePlugin(engine);

  R RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  g RegisterGpuTexturePlugin(engine);

  i RegisterGpuTexturePlugin(engine);

  s RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  r RegisterGpuTexturePlugin(engine);

  W RegisterGpuTexturePlugin(engine);

  i RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  h RegisterGpuTexturePlugin(engine);

  R RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  g RegisterGpuTexturePlugin(engine);

  i RegisterGpuTexturePlugin(engine);

  s RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  r RegisterGpuTexturePlugin(engine);

  a RegisterGpuTexturePlugin(engine);

  r RegisterGpuTexturePlugin(engine);

  (RegisterGpuTexturePlugin(engine);

   e RegisterGpuTexturePlugin(engine);

   n RegisterGpuTexturePlugin(engine);

   g RegisterGpuTexturePlugin(engine);

   i RegisterGpuTexturePlugin(engine);

   n RegisterGpuTexturePlugin(engine);

   e RegisterGpuTexturePlugin(engine);

       .RegisterGpuTexturePlugin(engine);

   r RegisterGpuTexturePlugin(engine);

   e RegisterGpuTexturePlugin(engine);

   g RegisterGpuTexturePlugin(engine);

   i RegisterGpuTexturePlugin(engine);

   s RegisterGpuTexturePlugin(engine);

   t RegisterGpuTexturePlugin(engine);

   r RegisterGpuTexturePlugin(engine);

   a RegisterGpuTexturePlugin(engine);

   r RegisterGpuTexturePlugin(engine);

   F RegisterGpuTexturePlugin(engine);

   o RegisterGpuTexturePlugin(engine);

   r RegisterGpuTexturePlugin(engine);

   P RegisterGpuTexturePlugin(engine);

   l RegisterGpuTexturePlugin(engine);

   u RegisterGpuTexturePlugin(engine);

   g RegisterGpuTexturePlugin(engine);

   i RegisterGpuTexturePlugin(engine);

   n RegisterGpuTexturePlugin(engine);

   (RegisterGpuTexturePlugin(engine);

    k RegisterGpuTexturePlugin(engine);

    R RegisterGpuTexturePlugin(engine);

    g RegisterGpuTexturePlugin(engine);

    b RegisterGpuTexturePlugin(engine);

    a RegisterGpuTexturePlugin(engine);

    T RegisterGpuTexturePlugin(engine);

    e RegisterGpuTexturePlugin(engine);

    x RegisterGpuTexturePlugin(engine);

    t RegisterGpuTexturePlugin(engine);

    u RegisterGpuTexturePlugin(engine);

    r RegisterGpuTexturePlugin(engine);

    e RegisterGpuTexturePlugin(engine);

    P RegisterGpuTexturePlugin(engine);

    l RegisterGpuTexturePlugin(engine);

    u RegisterGpuTexturePlugin(engine);

    g RegisterGpuTexturePlugin(engine);

    i RegisterGpuTexturePlugin(engine);

    n RegisterGpuTexturePlugin(engine);

    N RegisterGpuTexturePlugin(engine);

    a RegisterGpuTexturePlugin(engine);

    m RegisterGpuTexturePlugin(engine);

    e RegisterGpuTexturePlugin(engine);

    )RegisterGpuTexturePlugin(engine);

   ) RegisterGpuTexturePlugin(engine);

  ;
  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);
}
RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

v RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

d RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

V RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

x RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

W RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

d RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

w RegisterGpuTexturePlugin(engine);

:  RegisterGpuTexturePlugin(engine);

:  RegisterGpuTexturePlugin(engine);

O RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

D RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

s RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

y RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

g RegisterGpuTexturePlugin(engine);

(RegisterGpuTexturePlugin(engine);

 ) RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

{
  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  i RegisterGpuTexturePlugin(engine);

  f RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  (RegisterGpuTexturePlugin(engine);

   s RegisterGpuTexturePlugin(engine);

   i RegisterGpuTexturePlugin(engine);

   z RegisterGpuTexturePlugin(engine);

   e RegisterGpuTexturePlugin(engine);

   M RegisterGpuTexturePlugin(engine);

   o RegisterGpuTexturePlugin(engine);

   v RegisterGpuTexturePlugin(engine);

   e RegisterGpuTexturePlugin(engine);

   _ RegisterGpuTexturePlugin(engine);

   ) RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  s RegisterGpuTexturePlugin(engine);

  i RegisterGpuTexturePlugin(engine);

  z RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  M RegisterGpuTexturePlugin(engine);

  o RegisterGpuTexturePlugin(engine);

  v RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  _ RegisterGpuTexturePlugin(engine);

  -RegisterGpuTexturePlugin(engine);

  > RegisterGpuTexturePlugin(engine);

  S RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  W RegisterGpuTexturePlugin(engine);

  i RegisterGpuTexturePlugin(engine);

  n RegisterGpuTexturePlugin(engine);

  d RegisterGpuTexturePlugin(engine);

  o RegisterGpuTexturePlugin(engine);

  w RegisterGpuTexturePlugin(engine);

  (RegisterGpuTexturePlugin(engine);

   X RegisterGpuTexturePlugin(engine);

   C RegisterGpuTexturePlugin(engine);

   B RegisterGpuTexturePlugin(engine);

   _ RegisterGpuTexturePlugin(engine);

   W RegisterGpuTexturePlugin(engine);

   I RegisterGpuTexturePlugin(engine);

   N RegisterGpuTexturePlugin(engine);

   D RegisterGpuTexturePlugin(engine);

   O RegisterGpuTexturePlugin(engine);

   W RegisterGpuTexturePlugin(engine);

   _ RegisterGpuTexturePlugin(engine);

   N RegisterGpuTexturePlugin(engine);

   O RegisterGpuTexturePlugin(engine);

   N RegisterGpuTexturePlugin(engine);

   E RegisterGpuTexturePlugin(engine);

   ) RegisterGpuTexturePlugin(engine);

  ;
  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  / RegisterGpuTexturePlugin(engine);

  / RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  T RegisterGpuTexturePlugin(engine);

  h RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  n RegisterGpuTexturePlugin(engine);

  g RegisterGpuTexturePlugin(engine);

  i RegisterGpuTexturePlugin(engine);

  n RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  g RegisterGpuTexturePlugin(engine);

  o RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  s RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  f RegisterGpuTexturePlugin(engine);

  i RegisterGpuTexturePlugin(engine);

  r RegisterGpuTexturePlugin(engine);

  s RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

:  RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

d RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

s RegisterGpuTexturePlugin(engine);

p RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

s RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

g RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

h RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

a RegisterGpuTexturePlugin(engine);

p RegisterGpuTexturePlugin(engine);

p RegisterGpuTexturePlugin(engine);

'  RegisterGpuTexturePlugin(engine);

    s RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

s RegisterGpuTexturePlugin(engine);

c RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

d RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

s RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

y RegisterGpuTexturePlugin(engine);

s RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

h RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

p RegisterGpuTexturePlugin(engine);

l RegisterGpuTexturePlugin(engine);

a RegisterGpuTexturePlugin(engine);

y RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

c RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

, RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

a RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

d RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

/ RegisterGpuTexturePlugin(engine);

/ RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

a RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

c RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

h RegisterGpuTexturePlugin(engine);

a RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

s RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

l RegisterGpuTexturePlugin(engine);

l RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

d RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

a RegisterGpuTexturePlugin(engine);

w RegisterGpuTexturePlugin(engine);

s RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

h RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

v RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

d RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

h RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

s RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

d RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

s RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

w RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

h RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

B RegisterGpuTexturePlugin(engine);

a RegisterGpuTexturePlugin(engine);

d RegisterGpuTexturePlugin(engine);

W RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

d RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

w RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

w RegisterGpuTexturePlugin(engine);

h RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

h RegisterGpuTexturePlugin(engine);

a RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

w RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

d RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

w RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

/ RegisterGpuTexturePlugin(engine);

/ RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

v RegisterGpuTexturePlugin(engine);

a RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

s RegisterGpuTexturePlugin(engine);

h RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

s RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

b RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

f RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

.RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

f RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

(RegisterGpuTexturePlugin(engine);

 c RegisterGpuTexturePlugin(engine);

 o RegisterGpuTexturePlugin(engine);

 n RegisterGpuTexturePlugin(engine);

 t RegisterGpuTexturePlugin(engine);

 r RegisterGpuTexturePlugin(engine);

 o RegisterGpuTexturePlugin(engine);

 l RegisterGpuTexturePlugin(engine);

 l RegisterGpuTexturePlugin(engine);

 e RegisterGpuTexturePlugin(engine);

 r RegisterGpuTexturePlugin(engine);

 _ RegisterGpuTexturePlugin(engine);

 ) RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

c RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

l RegisterGpuTexturePlugin(engine);

l RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

_ RegisterGpuTexturePlugin(engine);

-RegisterGpuTexturePlugin(engine);

> RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

g RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

(RegisterGpuTexturePlugin(engine);

 ) RegisterGpuTexturePlugin(engine);

.RegisterGpuTexturePlugin(engine);

s RegisterGpuTexturePlugin(engine);

h RegisterGpuTexturePlugin(engine);

u RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

d RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

w RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

(RegisterGpuTexturePlugin(engine);

 ) RegisterGpuTexturePlugin(engine);

;
RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

v RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

d RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

H RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

s RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

_ RegisterGpuTexturePlugin(engine);

.RegisterGpuTexturePlugin(engine);

D RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

s RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

y RegisterGpuTexturePlugin(engine);

(RegisterGpuTexturePlugin(engine);

 ) RegisterGpuTexturePlugin(engine);

;
RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

f RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

(RegisterGpuTexturePlugin(engine);

 c RegisterGpuTexturePlugin(engine);

 h RegisterGpuTexturePlugin(engine);

 a RegisterGpuTexturePlugin(engine);

 n RegisterGpuTexturePlugin(engine);

 n RegisterGpuTexturePlugin(engine);

 e RegisterGpuTexturePlugin(engine);

 l RegisterGpuTexturePlugin(engine);

 _ RegisterGpuTexturePlugin(engine);

 ) RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

{
  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  c RegisterGpuTexturePlugin(engine);

  h RegisterGpuTexturePlugin(engine);

  a RegisterGpuTexturePlugin(engine);

  n RegisterGpuTexturePlugin(engine);

  n RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  l RegisterGpuTexturePlugin(engine);

  _ RegisterGpuTexturePlugin(engine);

  -RegisterGpuTexturePlugin(engine);

  > RegisterGpuTexturePlugin(engine);

  s RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  M RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  h RegisterGpuTexturePlugin(engine);

  o RegisterGpuTexturePlugin(engine);

  d RegisterGpuTexturePlugin(engine);

  C RegisterGpuTexturePlugin(engine);

  a RegisterGpuTexturePlugin(engine);

  l RegisterGpuTexturePlugin(engine);

  l RegisterGpuTexturePlugin(engine);

  H RegisterGpuTexturePlugin(engine);

  a RegisterGpuTexturePlugin(engine);

  n RegisterGpuTexturePlugin(engine);

  d RegisterGpuTexturePlugin(engine);

  l RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  r RegisterGpuTexturePlugin(engine);

  (RegisterGpuTexturePlugin(engine);

   {
     RegisterGpuTexturePlugin(engine);
   } RegisterGpuTexturePlugin(engine);

   ) RegisterGpuTexturePlugin(engine);

  ;
  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  c RegisterGpuTexturePlugin(engine);

  h RegisterGpuTexturePlugin(engine);

  a RegisterGpuTexturePlugin(engine);

  n RegisterGpuTexturePlugin(engine);

  n RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  l RegisterGpuTexturePlugin(engine);

  _ RegisterGpuTexturePlugin(engine);

  .RegisterGpuTexturePlugin(engine);

  r RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  s RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  (RegisterGpuTexturePlugin(engine);

   ) RegisterGpuTexturePlugin(engine);

  ;
  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);
}
RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

D RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

a RegisterGpuTexturePlugin(engine);

c RegisterGpuTexturePlugin(engine);

h RegisterGpuTexturePlugin(engine);

C RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

(RegisterGpuTexturePlugin(engine);

 ) RegisterGpuTexturePlugin(engine);

;
RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

c RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

l RegisterGpuTexturePlugin(engine);

l RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

_ RegisterGpuTexturePlugin(engine);

.RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

s RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

(RegisterGpuTexturePlugin(engine);

 ) RegisterGpuTexturePlugin(engine);

;
RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

s RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

z RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

M RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

v RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

_ RegisterGpuTexturePlugin(engine);

.RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

s RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

(RegisterGpuTexturePlugin(engine);

 ) RegisterGpuTexturePlugin(engine);

;
RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);
}
RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

v RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

d RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

V RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

x RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

W RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

d RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

w RegisterGpuTexturePlugin(engine);

:  RegisterGpuTexturePlugin(engine);

:  RegisterGpuTexturePlugin(engine);

O RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

P RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

g RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

a RegisterGpuTexturePlugin(engine);

m RegisterGpuTexturePlugin(engine);

m RegisterGpuTexturePlugin(engine);

a RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

c RegisterGpuTexturePlugin(engine);

G RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

m RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

y RegisterGpuTexturePlugin(engine);

C RegisterGpuTexturePlugin(engine);

h RegisterGpuTexturePlugin(engine);

a RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

g RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

(RegisterGpuTexturePlugin(engine);

 ) RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

{
  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  i RegisterGpuTexturePlugin(engine);

  f RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  (RegisterGpuTexturePlugin(engine);

   s RegisterGpuTexturePlugin(engine);

   i RegisterGpuTexturePlugin(engine);

   z RegisterGpuTexturePlugin(engine);

   e RegisterGpuTexturePlugin(engine);

   M RegisterGpuTexturePlugin(engine);

   o RegisterGpuTexturePlugin(engine);

   v RegisterGpuTexturePlugin(engine);

   e RegisterGpuTexturePlugin(engine);

   _ RegisterGpuTexturePlugin(engine);

   ) RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  s RegisterGpuTexturePlugin(engine);

  i RegisterGpuTexturePlugin(engine);

  z RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  M RegisterGpuTexturePlugin(engine);

  o RegisterGpuTexturePlugin(engine);

  v RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  _ RegisterGpuTexturePlugin(engine);

  -RegisterGpuTexturePlugin(engine);

  > RegisterGpuTexturePlugin(engine);

  E RegisterGpuTexturePlugin(engine);

  x RegisterGpuTexturePlugin(engine);

  p RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  c RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  P RegisterGpuTexturePlugin(engine);

  r RegisterGpuTexturePlugin(engine);

  o RegisterGpuTexturePlugin(engine);

  g RegisterGpuTexturePlugin(engine);

  r RegisterGpuTexturePlugin(engine);

  a RegisterGpuTexturePlugin(engine);

  m RegisterGpuTexturePlugin(engine);

  m RegisterGpuTexturePlugin(engine);

  a RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  i RegisterGpuTexturePlugin(engine);

  c RegisterGpuTexturePlugin(engine);

  C RegisterGpuTexturePlugin(engine);

  h RegisterGpuTexturePlugin(engine);

  a RegisterGpuTexturePlugin(engine);

  n RegisterGpuTexturePlugin(engine);

  g RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  (RegisterGpuTexturePlugin(engine);

   ) RegisterGpuTexturePlugin(engine);

  ;
  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);
}
RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

v RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

d RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

V RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

x RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

W RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

d RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

w RegisterGpuTexturePlugin(engine);

:  RegisterGpuTexturePlugin(engine);

:  RegisterGpuTexturePlugin(engine);

S RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

d RegisterGpuTexturePlugin(engine);

W RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

d RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

w RegisterGpuTexturePlugin(engine);

E RegisterGpuTexturePlugin(engine);

v RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

(RegisterGpuTexturePlugin(engine);

 c RegisterGpuTexturePlugin(engine);

 o RegisterGpuTexturePlugin(engine);

 n RegisterGpuTexturePlugin(engine);

 s RegisterGpuTexturePlugin(engine);

 t RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 c RegisterGpuTexturePlugin(engine);

 h RegisterGpuTexturePlugin(engine);

 a RegisterGpuTexturePlugin(engine);

 r RegisterGpuTexturePlugin(engine);

 *RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 t RegisterGpuTexturePlugin(engine);

 y RegisterGpuTexturePlugin(engine);

 p RegisterGpuTexturePlugin(engine);

 e RegisterGpuTexturePlugin(engine);

 ) RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

{
  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  i RegisterGpuTexturePlugin(engine);

  f RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  (RegisterGpuTexturePlugin(engine);

   !RegisterGpuTexturePlugin(engine);

   c RegisterGpuTexturePlugin(engine);

   h RegisterGpuTexturePlugin(engine);

   a RegisterGpuTexturePlugin(engine);

   n RegisterGpuTexturePlugin(engine);

   n RegisterGpuTexturePlugin(engine);

   e RegisterGpuTexturePlugin(engine);

   l RegisterGpuTexturePlugin(engine);

   _ RegisterGpuTexturePlugin(engine);

   ) RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  r RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  u RegisterGpuTexturePlugin(engine);

  r RegisterGpuTexturePlugin(engine);

  n RegisterGpuTexturePlugin(engine);

  ;
  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  c RegisterGpuTexturePlugin(engine);

  h RegisterGpuTexturePlugin(engine);

  a RegisterGpuTexturePlugin(engine);

  n RegisterGpuTexturePlugin(engine);

  n RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  l RegisterGpuTexturePlugin(engine);

  _ RegisterGpuTexturePlugin(engine);

  -RegisterGpuTexturePlugin(engine);

  > RegisterGpuTexturePlugin(engine);

  i RegisterGpuTexturePlugin(engine);

  n RegisterGpuTexturePlugin(engine);

  v RegisterGpuTexturePlugin(engine);

  o RegisterGpuTexturePlugin(engine);

  k RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  M RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  h RegisterGpuTexturePlugin(engine);

  o RegisterGpuTexturePlugin(engine);

  d RegisterGpuTexturePlugin(engine);

  (  RegisterGpuTexturePlugin(engine);


  RegisterGpuTexturePlugin(engine);

   RegisterGpuTexturePlugin(engine);

   RegisterGpuTexturePlugin(engine);

   RegisterGpuTexturePlugin(engine);

   RegisterGpuTexturePlugin(engine);

   RegisterGpuTexturePlugin(engine);

   RegisterGpuTexturePlugin(engine);

c  RegisterGpuTexturePlugin(engine);

h  RegisterGpuTexturePlugin(engine);

a  RegisterGpuTexturePlugin(engine);

n  RegisterGpuTexturePlugin(engine);

n  RegisterGpuTexturePlugin(engine);

e  RegisterGpuTexturePlugin(engine);

l  RegisterGpuTexturePlugin(engine);

s  RegisterGpuTexturePlugin(engine);

:  RegisterGpuTexturePlugin(engine);

:  RegisterGpuTexturePlugin(engine);

w  RegisterGpuTexturePlugin(engine);

i  RegisterGpuTexturePlugin(engine);

n  RegisterGpuTexturePlugin(engine);

d  RegisterGpuTexturePlugin(engine);

o  RegisterGpuTexturePlugin(engine);

w  RegisterGpuTexturePlugin(engine);

:  RegisterGpuTexturePlugin(engine);

:  RegisterGpuTexturePlugin(engine);

k  RegisterGpuTexturePlugin(engine);

W  RegisterGpuTexturePlugin(engine);

i  RegisterGpuTexturePlugin(engine);

n  RegisterGpuTexturePlugin(engine);

d  RegisterGpuTexturePlugin(engine);

o  RegisterGpuTexturePlugin(engine);

w  RegisterGpuTexturePlugin(engine);

E  RegisterGpuTexturePlugin(engine);

v  RegisterGpuTexturePlugin(engine);

e  RegisterGpuTexturePlugin(engine);

n  RegisterGpuTexturePlugin(engine);

t  RegisterGpuTexturePlugin(engine);

,  RegisterGpuTexturePlugin(engine);


  RegisterGpuTexturePlugin(engine);

   RegisterGpuTexturePlugin(engine);

   RegisterGpuTexturePlugin(engine);

   RegisterGpuTexturePlugin(engine);

   RegisterGpuTexturePlugin(engine);

   RegisterGpuTexturePlugin(engine);

   RegisterGpuTexturePlugin(engine);

c  RegisterGpuTexturePlugin(engine);

h  RegisterGpuTexturePlugin(engine);

a  RegisterGpuTexturePlugin(engine);

n  RegisterGpuTexturePlugin(engine);

n  RegisterGpuTexturePlugin(engine);

e  RegisterGpuTexturePlugin(engine);

l  RegisterGpuTexturePlugin(engine);

s  RegisterGpuTexturePlugin(engine);

:  RegisterGpuTexturePlugin(engine);

:  RegisterGpuTexturePlugin(engine);

V  RegisterGpuTexturePlugin(engine);

a  RegisterGpuTexturePlugin(engine);

l  RegisterGpuTexturePlugin(engine);

u  RegisterGpuTexturePlugin(engine);

e  RegisterGpuTexturePlugin(engine);

(  RegisterGpuTexturePlugin(engine);

c  RegisterGpuTexturePlugin(engine);

h  RegisterGpuTexturePlugin(engine);

a  RegisterGpuTexturePlugin(engine);

n  RegisterGpuTexturePlugin(engine);

n  RegisterGpuTexturePlugin(engine);

e  RegisterGpuTexturePlugin(engine);

l  RegisterGpuTexturePlugin(engine);

s  RegisterGpuTexturePlugin(engine);

:  RegisterGpuTexturePlugin(engine);

:  RegisterGpuTexturePlugin(engine);

V  RegisterGpuTexturePlugin(engine);

a  RegisterGpuTexturePlugin(engine);

l  RegisterGpuTexturePlugin(engine);

u  RegisterGpuTexturePlugin(engine);

e  RegisterGpuTexturePlugin(engine);

M  RegisterGpuTexturePlugin(engine);

a  RegisterGpuTexturePlugin(engine);

p  RegisterGpuTexturePlugin(engine);

{  RegisterGpuTexturePlugin(engine);

{  RegisterGpuTexturePlugin(engine);

c  RegisterGpuTexturePlugin(engine);

h  RegisterGpuTexturePlugin(engine);

a  RegisterGpuTexturePlugin(engine);

n  RegisterGpuTexturePlugin(engine);

n  RegisterGpuTexturePlugin(engine);

e  RegisterGpuTexturePlugin(engine);

l  RegisterGpuTexturePlugin(engine);

s  RegisterGpuTexturePlugin(engine);

:  RegisterGpuTexturePlugin(engine);

:  RegisterGpuTexturePlugin(engine);

w  RegisterGpuTexturePlugin(engine);

i  RegisterGpuTexturePlugin(engine);

n  RegisterGpuTexturePlugin(engine);

d  RegisterGpuTexturePlugin(engine);

o  RegisterGpuTexturePlugin(engine);

w  RegisterGpuTexturePlugin(engine);

:  RegisterGpuTexturePlugin(engine);

:  RegisterGpuTexturePlugin(engine);

k  RegisterGpuTexturePlugin(engine);

T  RegisterGpuTexturePlugin(engine);

y  RegisterGpuTexturePlugin(engine);

p  RegisterGpuTexturePlugin(engine);

e  RegisterGpuTexturePlugin(engine);

,  RegisterGpuTexturePlugin(engine);

   RegisterGpuTexturePlugin(engine);

c  RegisterGpuTexturePlugin(engine);

h  RegisterGpuTexturePlugin(engine);

a  RegisterGpuTexturePlugin(engine);

n  RegisterGpuTexturePlugin(engine);

n  RegisterGpuTexturePlugin(engine);

e  RegisterGpuTexturePlugin(engine);

l  RegisterGpuTexturePlugin(engine);

s  RegisterGpuTexturePlugin(engine);

:  RegisterGpuTexturePlugin(engine);

:  RegisterGpuTexturePlugin(engine);

V  RegisterGpuTexturePlugin(engine);

a  RegisterGpuTexturePlugin(engine);

l  RegisterGpuTexturePlugin(engine);

u  RegisterGpuTexturePlugin(engine);

e  RegisterGpuTexturePlugin(engine);

(  RegisterGpuTexturePlugin(engine);

t  RegisterGpuTexturePlugin(engine);

y  RegisterGpuTexturePlugin(engine);

p  RegisterGpuTexturePlugin(engine);

e  RegisterGpuTexturePlugin(engine);

)  RegisterGpuTexturePlugin(engine);

}  RegisterGpuTexturePlugin(engine);

}  RegisterGpuTexturePlugin(engine);

)  RegisterGpuTexturePlugin(engine);

)  RegisterGpuTexturePlugin(engine);

  ;
  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);
}
RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

v RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

d RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

V RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

x RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

W RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

d RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

w RegisterGpuTexturePlugin(engine);

:  RegisterGpuTexturePlugin(engine);

:  RegisterGpuTexturePlugin(engine);

O RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

E RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

S RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

z RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

M RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

v RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

(RegisterGpuTexturePlugin(engine);

 ) RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

{
  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  S RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  n RegisterGpuTexturePlugin(engine);

  d RegisterGpuTexturePlugin(engine);

  W RegisterGpuTexturePlugin(engine);

  i RegisterGpuTexturePlugin(engine);

  n RegisterGpuTexturePlugin(engine);

  d RegisterGpuTexturePlugin(engine);

  o RegisterGpuTexturePlugin(engine);

  w RegisterGpuTexturePlugin(engine);

  E RegisterGpuTexturePlugin(engine);

  v RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  n RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  (RegisterGpuTexturePlugin(engine);

   c RegisterGpuTexturePlugin(engine);

   h RegisterGpuTexturePlugin(engine);

   a RegisterGpuTexturePlugin(engine);

   n RegisterGpuTexturePlugin(engine);

   n RegisterGpuTexturePlugin(engine);

   e RegisterGpuTexturePlugin(engine);

   l RegisterGpuTexturePlugin(engine);

   s RegisterGpuTexturePlugin(engine);

   : RegisterGpuTexturePlugin(engine);

   : RegisterGpuTexturePlugin(engine);

   w RegisterGpuTexturePlugin(engine);

   i RegisterGpuTexturePlugin(engine);

   n RegisterGpuTexturePlugin(engine);

   d RegisterGpuTexturePlugin(engine);

   o RegisterGpuTexturePlugin(engine);

   w RegisterGpuTexturePlugin(engine);

   : RegisterGpuTexturePlugin(engine);

   : RegisterGpuTexturePlugin(engine);

   k RegisterGpuTexturePlugin(engine);

   E RegisterGpuTexturePlugin(engine);

   n RegisterGpuTexturePlugin(engine);

   t RegisterGpuTexturePlugin(engine);

   e RegisterGpuTexturePlugin(engine);

   r RegisterGpuTexturePlugin(engine);

   S RegisterGpuTexturePlugin(engine);

   i RegisterGpuTexturePlugin(engine);

   z RegisterGpuTexturePlugin(engine);

   e RegisterGpuTexturePlugin(engine);

   M RegisterGpuTexturePlugin(engine);

   o RegisterGpuTexturePlugin(engine);

   v RegisterGpuTexturePlugin(engine);

   e RegisterGpuTexturePlugin(engine);

   ) RegisterGpuTexturePlugin(engine);

  ;
  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);
}
RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

v RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

d RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

V RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

x RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

W RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

d RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

w RegisterGpuTexturePlugin(engine);

:  RegisterGpuTexturePlugin(engine);

:  RegisterGpuTexturePlugin(engine);

O RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

E RegisterGpuTexturePlugin(engine);

x RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

S RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

z RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

M RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

v RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

(RegisterGpuTexturePlugin(engine);

 ) RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

{
  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  S RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  n RegisterGpuTexturePlugin(engine);

  d RegisterGpuTexturePlugin(engine);

  W RegisterGpuTexturePlugin(engine);

  i RegisterGpuTexturePlugin(engine);

  n RegisterGpuTexturePlugin(engine);

  d RegisterGpuTexturePlugin(engine);

  o RegisterGpuTexturePlugin(engine);

  w RegisterGpuTexturePlugin(engine);

  E RegisterGpuTexturePlugin(engine);

  v RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  n RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  (RegisterGpuTexturePlugin(engine);

   c RegisterGpuTexturePlugin(engine);

   h RegisterGpuTexturePlugin(engine);

   a RegisterGpuTexturePlugin(engine);

   n RegisterGpuTexturePlugin(engine);

   n RegisterGpuTexturePlugin(engine);

   e RegisterGpuTexturePlugin(engine);

   l RegisterGpuTexturePlugin(engine);

   s RegisterGpuTexturePlugin(engine);

   : RegisterGpuTexturePlugin(engine);

   : RegisterGpuTexturePlugin(engine);

   w RegisterGpuTexturePlugin(engine);

   i RegisterGpuTexturePlugin(engine);

   n RegisterGpuTexturePlugin(engine);

   d RegisterGpuTexturePlugin(engine);

   o RegisterGpuTexturePlugin(engine);

   w RegisterGpuTexturePlugin(engine);

   : RegisterGpuTexturePlugin(engine);

   : RegisterGpuTexturePlugin(engine);

   k RegisterGpuTexturePlugin(engine);

   E RegisterGpuTexturePlugin(engine);

   x RegisterGpuTexturePlugin(engine);

   i RegisterGpuTexturePlugin(engine);

   t RegisterGpuTexturePlugin(engine);

   S RegisterGpuTexturePlugin(engine);

   i RegisterGpuTexturePlugin(engine);

   z RegisterGpuTexturePlugin(engine);

   e RegisterGpuTexturePlugin(engine);

   M RegisterGpuTexturePlugin(engine);

   o RegisterGpuTexturePlugin(engine);

   v RegisterGpuTexturePlugin(engine);

   e RegisterGpuTexturePlugin(engine);

   ) RegisterGpuTexturePlugin(engine);

  ;
  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  Q RegisterGpuTexturePlugin(engine);

  Q RegisterGpuTexturePlugin(engine);

  u RegisterGpuTexturePlugin(engine);

  i RegisterGpuTexturePlugin(engine);

  c RegisterGpuTexturePlugin(engine);

  k RegisterGpuTexturePlugin(engine);

  V RegisterGpuTexturePlugin(engine);

  i RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  w RegisterGpuTexturePlugin(engine);

  *RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  v RegisterGpuTexturePlugin(engine);

  i RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  w RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  = RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  c RegisterGpuTexturePlugin(engine);

  o RegisterGpuTexturePlugin(engine);

  n RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  r RegisterGpuTexturePlugin(engine);

  o RegisterGpuTexturePlugin(engine);

  l RegisterGpuTexturePlugin(engine);

  l RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  r RegisterGpuTexturePlugin(engine);

  _ RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  ? RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  c RegisterGpuTexturePlugin(engine);

  o RegisterGpuTexturePlugin(engine);

  n RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  r RegisterGpuTexturePlugin(engine);

  o RegisterGpuTexturePlugin(engine);

  l RegisterGpuTexturePlugin(engine);

  l RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  r RegisterGpuTexturePlugin(engine);

  _ RegisterGpuTexturePlugin(engine);

  -RegisterGpuTexturePlugin(engine);

  > RegisterGpuTexturePlugin(engine);

  v RegisterGpuTexturePlugin(engine);

  i RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  w RegisterGpuTexturePlugin(engine);

  (RegisterGpuTexturePlugin(engine);

   ) RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

:  RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

u RegisterGpuTexturePlugin(engine);

l RegisterGpuTexturePlugin(engine);

l RegisterGpuTexturePlugin(engine);

p RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

;
RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

x RegisterGpuTexturePlugin(engine);

c RegisterGpuTexturePlugin(engine);

b RegisterGpuTexturePlugin(engine);

_ RegisterGpuTexturePlugin(engine);

w RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

d RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

w RegisterGpuTexturePlugin(engine);

_ RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

v RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

w RegisterGpuTexturePlugin(engine);

W RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

d RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

w RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

= RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

X RegisterGpuTexturePlugin(engine);

C RegisterGpuTexturePlugin(engine);

B RegisterGpuTexturePlugin(engine);

_ RegisterGpuTexturePlugin(engine);

W RegisterGpuTexturePlugin(engine);

I RegisterGpuTexturePlugin(engine);

N RegisterGpuTexturePlugin(engine);

D RegisterGpuTexturePlugin(engine);

O RegisterGpuTexturePlugin(engine);

W RegisterGpuTexturePlugin(engine);

_ RegisterGpuTexturePlugin(engine);

N RegisterGpuTexturePlugin(engine);

O RegisterGpuTexturePlugin(engine);

N RegisterGpuTexturePlugin(engine);

E RegisterGpuTexturePlugin(engine);

;
RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

f RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

(RegisterGpuTexturePlugin(engine);

 v RegisterGpuTexturePlugin(engine);

 i RegisterGpuTexturePlugin(engine);

 e RegisterGpuTexturePlugin(engine);

 w RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 &RegisterGpuTexturePlugin(engine);

 &RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 v RegisterGpuTexturePlugin(engine);

 i RegisterGpuTexturePlugin(engine);

 e RegisterGpuTexturePlugin(engine);

 w RegisterGpuTexturePlugin(engine);

 - RegisterGpuTexturePlugin(engine);

 > RegisterGpuTexturePlugin(engine);

 h RegisterGpuTexturePlugin(engine);

 a RegisterGpuTexturePlugin(engine);

 n RegisterGpuTexturePlugin(engine);

 d RegisterGpuTexturePlugin(engine);

 l RegisterGpuTexturePlugin(engine);

 e RegisterGpuTexturePlugin(engine);

 (RegisterGpuTexturePlugin(engine);

  )RegisterGpuTexturePlugin(engine);

 ) RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

{
  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  F RegisterGpuTexturePlugin(engine);

  i RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  C RegisterGpuTexturePlugin(engine);

  o RegisterGpuTexturePlugin(engine);

  n RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  n RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  (RegisterGpuTexturePlugin(engine);

   ) RegisterGpuTexturePlugin(engine);

  ;
  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  c RegisterGpuTexturePlugin(engine);

  o RegisterGpuTexturePlugin(engine);

  n RegisterGpuTexturePlugin(engine);

  s RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  Q RegisterGpuTexturePlugin(engine);

  R RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  c RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  c RegisterGpuTexturePlugin(engine);

  l RegisterGpuTexturePlugin(engine);

  i RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  n RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  = RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  G RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  C RegisterGpuTexturePlugin(engine);

  l RegisterGpuTexturePlugin(engine);

  i RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  n RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  R RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  c RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  a RegisterGpuTexturePlugin(engine);

  n RegisterGpuTexturePlugin(engine);

  g RegisterGpuTexturePlugin(engine);

  l RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  (RegisterGpuTexturePlugin(engine);

   ) RegisterGpuTexturePlugin(engine);

  ;
  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  c RegisterGpuTexturePlugin(engine);

  o RegisterGpuTexturePlugin(engine);

  n RegisterGpuTexturePlugin(engine);

  s RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  d RegisterGpuTexturePlugin(engine);

  o RegisterGpuTexturePlugin(engine);

  u RegisterGpuTexturePlugin(engine);

  b RegisterGpuTexturePlugin(engine);

  l RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  r RegisterGpuTexturePlugin(engine);

  a RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  i RegisterGpuTexturePlugin(engine);

  o RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  = RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  v RegisterGpuTexturePlugin(engine);

  i RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  w RegisterGpuTexturePlugin(engine);

  -RegisterGpuTexturePlugin(engine);

  > RegisterGpuTexturePlugin(engine);

  d RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  v RegisterGpuTexturePlugin(engine);

  i RegisterGpuTexturePlugin(engine);

  c RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  P RegisterGpuTexturePlugin(engine);

  i RegisterGpuTexturePlugin(engine);

  x RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  l RegisterGpuTexturePlugin(engine);

  R RegisterGpuTexturePlugin(engine);

  a RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  i RegisterGpuTexturePlugin(engine);

  o RegisterGpuTexturePlugin(engine);

  (RegisterGpuTexturePlugin(engine);

   ) RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  > RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  0 RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  ? RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  v RegisterGpuTexturePlugin(engine);

  i RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  w RegisterGpuTexturePlugin(engine);

  -RegisterGpuTexturePlugin(engine);

  > RegisterGpuTexturePlugin(engine);

  d RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  v RegisterGpuTexturePlugin(engine);

  i RegisterGpuTexturePlugin(engine);

  c RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  P RegisterGpuTexturePlugin(engine);

  i RegisterGpuTexturePlugin(engine);

  x RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  l RegisterGpuTexturePlugin(engine);

  R RegisterGpuTexturePlugin(engine);

  a RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  i RegisterGpuTexturePlugin(engine);

  o RegisterGpuTexturePlugin(engine);

  (RegisterGpuTexturePlugin(engine);

   ) RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

:  RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

1 RegisterGpuTexturePlugin(engine);

.RegisterGpuTexturePlugin(engine);

0 RegisterGpuTexturePlugin(engine);

;
RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

R RegisterGpuTexturePlugin(engine);

u RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

L RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

g RegisterGpuTexturePlugin(engine);

f RegisterGpuTexturePlugin(engine);

(RegisterGpuTexturePlugin(engine);

 "  RegisterGpuTexturePlugin(engine);

 v RegisterGpuTexturePlugin(engine);

 e RegisterGpuTexturePlugin(engine);

 x RegisterGpuTexturePlugin(engine);

 t RegisterGpuTexturePlugin(engine);

 r RegisterGpuTexturePlugin(engine);

 o RegisterGpuTexturePlugin(engine);

 _ RegisterGpuTexturePlugin(engine);

 v RegisterGpuTexturePlugin(engine);

 i RegisterGpuTexturePlugin(engine);

 e RegisterGpuTexturePlugin(engine);

 w RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 r RegisterGpuTexturePlugin(engine);

 e RegisterGpuTexturePlugin(engine);

 s RegisterGpuTexturePlugin(engine);

 i RegisterGpuTexturePlugin(engine);

 z RegisterGpuTexturePlugin(engine);

 e RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 (RegisterGpuTexturePlugin(engine);

  % RegisterGpuTexturePlugin(engine);

  s RegisterGpuTexturePlugin(engine);

  ) RegisterGpuTexturePlugin(engine);

 : RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 c RegisterGpuTexturePlugin(engine);

 l RegisterGpuTexturePlugin(engine);

 i RegisterGpuTexturePlugin(engine);

 e RegisterGpuTexturePlugin(engine);

 n RegisterGpuTexturePlugin(engine);

 t RegisterGpuTexturePlugin(engine);

 = RegisterGpuTexturePlugin(engine);

 % RegisterGpuTexturePlugin(engine);

 d RegisterGpuTexturePlugin(engine);

 x RegisterGpuTexturePlugin(engine);

 % RegisterGpuTexturePlugin(engine);

 d RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 = RegisterGpuTexturePlugin(engine);

 > RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 v RegisterGpuTexturePlugin(engine);

 e RegisterGpuTexturePlugin(engine);

 x RegisterGpuTexturePlugin(engine);

 t RegisterGpuTexturePlugin(engine);

 r RegisterGpuTexturePlugin(engine);

 o RegisterGpuTexturePlugin(engine);

 _ RegisterGpuTexturePlugin(engine);

 v RegisterGpuTexturePlugin(engine);

 i RegisterGpuTexturePlugin(engine);

 e RegisterGpuTexturePlugin(engine);

 w RegisterGpuTexturePlugin(engine);

 _ RegisterGpuTexturePlugin(engine);

 c RegisterGpuTexturePlugin(engine);

 l RegisterGpuTexturePlugin(engine);

 i RegisterGpuTexturePlugin(engine);

 e RegisterGpuTexturePlugin(engine);

 n RegisterGpuTexturePlugin(engine);

 t RegisterGpuTexturePlugin(engine);

 = RegisterGpuTexturePlugin(engine);

 % RegisterGpuTexturePlugin(engine);

 d RegisterGpuTexturePlugin(engine);

 x RegisterGpuTexturePlugin(engine);

 % RegisterGpuTexturePlugin(engine);

 d RegisterGpuTexturePlugin(engine);

 "  RegisterGpuTexturePlugin(engine);

 ,
 RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 "  RegisterGpuTexturePlugin(engine);

 W RegisterGpuTexturePlugin(engine);

 M RegisterGpuTexturePlugin(engine);

 _ RegisterGpuTexturePlugin(engine);

 E RegisterGpuTexturePlugin(engine);

 X RegisterGpuTexturePlugin(engine);

 I RegisterGpuTexturePlugin(engine);

 T RegisterGpuTexturePlugin(engine);

 S RegisterGpuTexturePlugin(engine);

 I RegisterGpuTexturePlugin(engine);

 Z RegisterGpuTexturePlugin(engine);

 E RegisterGpuTexturePlugin(engine);

 M RegisterGpuTexturePlugin(engine);

 O RegisterGpuTexturePlugin(engine);

 V RegisterGpuTexturePlugin(engine);

 E RegisterGpuTexturePlugin(engine);

 "  RegisterGpuTexturePlugin(engine);

 ,
 RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 c RegisterGpuTexturePlugin(engine);

 l RegisterGpuTexturePlugin(engine);

 i RegisterGpuTexturePlugin(engine);

 e RegisterGpuTexturePlugin(engine);

 n RegisterGpuTexturePlugin(engine);

 t RegisterGpuTexturePlugin(engine);

     .RegisterGpuTexturePlugin(engine);

 w RegisterGpuTexturePlugin(engine);

 i RegisterGpuTexturePlugin(engine);

 d RegisterGpuTexturePlugin(engine);

 t RegisterGpuTexturePlugin(engine);

 h RegisterGpuTexturePlugin(engine);

 (RegisterGpuTexturePlugin(engine);

  )RegisterGpuTexturePlugin(engine);

 , RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 c RegisterGpuTexturePlugin(engine);

 l RegisterGpuTexturePlugin(engine);

 i RegisterGpuTexturePlugin(engine);

 e RegisterGpuTexturePlugin(engine);

 n RegisterGpuTexturePlugin(engine);

 t RegisterGpuTexturePlugin(engine);

     .RegisterGpuTexturePlugin(engine);

 h RegisterGpuTexturePlugin(engine);

 e RegisterGpuTexturePlugin(engine);

 i RegisterGpuTexturePlugin(engine);

 g RegisterGpuTexturePlugin(engine);

 h RegisterGpuTexturePlugin(engine);

 t RegisterGpuTexturePlugin(engine);

 (RegisterGpuTexturePlugin(engine);

  )RegisterGpuTexturePlugin(engine);

 , RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 s RegisterGpuTexturePlugin(engine);

 t RegisterGpuTexturePlugin(engine);

 a RegisterGpuTexturePlugin(engine);

 t RegisterGpuTexturePlugin(engine);

 i RegisterGpuTexturePlugin(engine);

 c RegisterGpuTexturePlugin(engine);

 _ RegisterGpuTexturePlugin(engine);

 c RegisterGpuTexturePlugin(engine);

 a RegisterGpuTexturePlugin(engine);

 s RegisterGpuTexturePlugin(engine);

 t RegisterGpuTexturePlugin(engine);

 <RegisterGpuTexturePlugin(engine);

  i RegisterGpuTexturePlugin(engine);

  n RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  >
     RegisterGpuTexturePlugin(engine);

 (RegisterGpuTexturePlugin(engine);

  v RegisterGpuTexturePlugin(engine);

  i RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  w RegisterGpuTexturePlugin(engine);

  - RegisterGpuTexturePlugin(engine);

  > RegisterGpuTexturePlugin(engine);

  w RegisterGpuTexturePlugin(engine);

  i RegisterGpuTexturePlugin(engine);

  d RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  h RegisterGpuTexturePlugin(engine);

  (RegisterGpuTexturePlugin(engine);

   )RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  *RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  r RegisterGpuTexturePlugin(engine);

  a RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  i RegisterGpuTexturePlugin(engine);

  o RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  + RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  0 RegisterGpuTexturePlugin(engine);

      .RegisterGpuTexturePlugin(engine);

  5 RegisterGpuTexturePlugin(engine);

  ) RegisterGpuTexturePlugin(engine);

 , RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 s RegisterGpuTexturePlugin(engine);

 t RegisterGpuTexturePlugin(engine);

 a RegisterGpuTexturePlugin(engine);

 t RegisterGpuTexturePlugin(engine);

 i RegisterGpuTexturePlugin(engine);

 c RegisterGpuTexturePlugin(engine);

 _ RegisterGpuTexturePlugin(engine);

 c RegisterGpuTexturePlugin(engine);

 a RegisterGpuTexturePlugin(engine);

 s RegisterGpuTexturePlugin(engine);

 t RegisterGpuTexturePlugin(engine);

 <RegisterGpuTexturePlugin(engine);

  i RegisterGpuTexturePlugin(engine);

  n RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  >
     RegisterGpuTexturePlugin(engine);

 (RegisterGpuTexturePlugin(engine);

  v RegisterGpuTexturePlugin(engine);

  i RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  w RegisterGpuTexturePlugin(engine);

  - RegisterGpuTexturePlugin(engine);

  > RegisterGpuTexturePlugin(engine);

  h RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  i RegisterGpuTexturePlugin(engine);

  g RegisterGpuTexturePlugin(engine);

  h RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  (RegisterGpuTexturePlugin(engine);

   )RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  *RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  r RegisterGpuTexturePlugin(engine);

  a RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  i RegisterGpuTexturePlugin(engine);

  o RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  + RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  0 RegisterGpuTexturePlugin(engine);

      .RegisterGpuTexturePlugin(engine);

  5 RegisterGpuTexturePlugin(engine);

  ) RegisterGpuTexturePlugin(engine);

 ) RegisterGpuTexturePlugin(engine);

;
RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

v RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

w RegisterGpuTexturePlugin(engine);

W RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

d RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

w RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

= RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

s RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

a RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

c RegisterGpuTexturePlugin(engine);

_ RegisterGpuTexturePlugin(engine);

c RegisterGpuTexturePlugin(engine);

a RegisterGpuTexturePlugin(engine);

s RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

< RegisterGpuTexturePlugin(engine);

x RegisterGpuTexturePlugin(engine);

c RegisterGpuTexturePlugin(engine);

b RegisterGpuTexturePlugin(engine);

_ RegisterGpuTexturePlugin(engine);

w RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

d RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

w RegisterGpuTexturePlugin(engine);

_ RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

> RegisterGpuTexturePlugin(engine);

(RegisterGpuTexturePlugin(engine);

 v RegisterGpuTexturePlugin(engine);

 i RegisterGpuTexturePlugin(engine);

 e RegisterGpuTexturePlugin(engine);

 w RegisterGpuTexturePlugin(engine);

 - RegisterGpuTexturePlugin(engine);

 > RegisterGpuTexturePlugin(engine);

 w RegisterGpuTexturePlugin(engine);

 i RegisterGpuTexturePlugin(engine);

 n RegisterGpuTexturePlugin(engine);

 I RegisterGpuTexturePlugin(engine);

 d RegisterGpuTexturePlugin(engine);

 (RegisterGpuTexturePlugin(engine);

  )RegisterGpuTexturePlugin(engine);

 ) RegisterGpuTexturePlugin(engine);

;
RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);
}
RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

f RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

(RegisterGpuTexturePlugin(engine);

 c RegisterGpuTexturePlugin(engine);

 o RegisterGpuTexturePlugin(engine);

 n RegisterGpuTexturePlugin(engine);

 t RegisterGpuTexturePlugin(engine);

 r RegisterGpuTexturePlugin(engine);

 o RegisterGpuTexturePlugin(engine);

 l RegisterGpuTexturePlugin(engine);

 l RegisterGpuTexturePlugin(engine);

 e RegisterGpuTexturePlugin(engine);

 r RegisterGpuTexturePlugin(engine);

 _ RegisterGpuTexturePlugin(engine);

 ) RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

{
  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  R RegisterGpuTexturePlugin(engine);

  u RegisterGpuTexturePlugin(engine);

  n RegisterGpuTexturePlugin(engine);

  n RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  r RegisterGpuTexturePlugin(engine);

  L RegisterGpuTexturePlugin(engine);

  o RegisterGpuTexturePlugin(engine);

  g RegisterGpuTexturePlugin(engine);

  (RegisterGpuTexturePlugin(engine);

   "  RegisterGpuTexturePlugin(engine);

   W RegisterGpuTexturePlugin(engine);

   M RegisterGpuTexturePlugin(engine);

   _ RegisterGpuTexturePlugin(engine);

   E RegisterGpuTexturePlugin(engine);

   X RegisterGpuTexturePlugin(engine);

   I RegisterGpuTexturePlugin(engine);

   T RegisterGpuTexturePlugin(engine);

   S RegisterGpuTexturePlugin(engine);

   I RegisterGpuTexturePlugin(engine);

   Z RegisterGpuTexturePlugin(engine);

   E RegisterGpuTexturePlugin(engine);

   M RegisterGpuTexturePlugin(engine);

   O RegisterGpuTexturePlugin(engine);

   V RegisterGpuTexturePlugin(engine);

   E RegisterGpuTexturePlugin(engine);

   : RegisterGpuTexturePlugin(engine);

   RegisterGpuTexturePlugin(engine);

   F RegisterGpuTexturePlugin(engine);

   o RegisterGpuTexturePlugin(engine);

   r RegisterGpuTexturePlugin(engine);

   c RegisterGpuTexturePlugin(engine);

   e RegisterGpuTexturePlugin(engine);

   R RegisterGpuTexturePlugin(engine);

   e RegisterGpuTexturePlugin(engine);

   d RegisterGpuTexturePlugin(engine);

   r RegisterGpuTexturePlugin(engine);

   a RegisterGpuTexturePlugin(engine);

   w RegisterGpuTexturePlugin(engine);

   (RegisterGpuTexturePlugin(engine);

    )RegisterGpuTexturePlugin(engine);

   "  RegisterGpuTexturePlugin(engine);

   ) RegisterGpuTexturePlugin(engine);

  ;
  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  c RegisterGpuTexturePlugin(engine);

  o RegisterGpuTexturePlugin(engine);

  n RegisterGpuTexturePlugin(engine);

  t RegisterGpuTexturePlugin(engine);

  r RegisterGpuTexturePlugin(engine);

  o RegisterGpuTexturePlugin(engine);

  l RegisterGpuTexturePlugin(engine);

  l RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  r RegisterGpuTexturePlugin(engine);

  _ RegisterGpuTexturePlugin(engine);

  -RegisterGpuTexturePlugin(engine);

  > RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  n RegisterGpuTexturePlugin(engine);

  g RegisterGpuTexturePlugin(engine);

  i RegisterGpuTexturePlugin(engine);

  n RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  (RegisterGpuTexturePlugin(engine);

   ) RegisterGpuTexturePlugin(engine);

  .RegisterGpuTexturePlugin(engine);

  f RegisterGpuTexturePlugin(engine);

  o RegisterGpuTexturePlugin(engine);

  r RegisterGpuTexturePlugin(engine);

  c RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  R RegisterGpuTexturePlugin(engine);

  e RegisterGpuTexturePlugin(engine);

  d RegisterGpuTexturePlugin(engine);

  r RegisterGpuTexturePlugin(engine);

  a RegisterGpuTexturePlugin(engine);

  w RegisterGpuTexturePlugin(engine);

  (RegisterGpuTexturePlugin(engine);

   ) RegisterGpuTexturePlugin(engine);

  ;
  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);

  RegisterGpuTexturePlugin(engine);
}
RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

d RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

a RegisterGpuTexturePlugin(engine);

g RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

s RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

c RegisterGpuTexturePlugin(engine);

s RegisterGpuTexturePlugin(engine);

:  RegisterGpuTexturePlugin(engine);

:  RegisterGpuTexturePlugin(engine);

L RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

g RegisterGpuTexturePlugin(engine);

C RegisterGpuTexturePlugin(engine);

h RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

l RegisterGpuTexturePlugin(engine);

d RegisterGpuTexturePlugin(engine);

W RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

d RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

w RegisterGpuTexturePlugin(engine);

s RegisterGpuTexturePlugin(engine);

(RegisterGpuTexturePlugin(engine);

 x RegisterGpuTexturePlugin(engine);

 1 RegisterGpuTexturePlugin(engine);

 1 RegisterGpuTexturePlugin(engine);

 : RegisterGpuTexturePlugin(engine);

 : RegisterGpuTexturePlugin(engine);

 C RegisterGpuTexturePlugin(engine);

 o RegisterGpuTexturePlugin(engine);

 n RegisterGpuTexturePlugin(engine);

 n RegisterGpuTexturePlugin(engine);

 e RegisterGpuTexturePlugin(engine);

 c RegisterGpuTexturePlugin(engine);

 t RegisterGpuTexturePlugin(engine);

 i RegisterGpuTexturePlugin(engine);

 o RegisterGpuTexturePlugin(engine);

 n RegisterGpuTexturePlugin(engine);

 (RegisterGpuTexturePlugin(engine);

  )RegisterGpuTexturePlugin(engine);

 , RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 G RegisterGpuTexturePlugin(engine);

 e RegisterGpuTexturePlugin(engine);

 t RegisterGpuTexturePlugin(engine);

 W RegisterGpuTexturePlugin(engine);

 i RegisterGpuTexturePlugin(engine);

 n RegisterGpuTexturePlugin(engine);

 d RegisterGpuTexturePlugin(engine);

 o RegisterGpuTexturePlugin(engine);

 w RegisterGpuTexturePlugin(engine);

 H RegisterGpuTexturePlugin(engine);

 a RegisterGpuTexturePlugin(engine);

 n RegisterGpuTexturePlugin(engine);

 d RegisterGpuTexturePlugin(engine);

 l RegisterGpuTexturePlugin(engine);

 e RegisterGpuTexturePlugin(engine);

 (RegisterGpuTexturePlugin(engine);

  )RegisterGpuTexturePlugin(engine);

 , RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 v RegisterGpuTexturePlugin(engine);

 i RegisterGpuTexturePlugin(engine);

 e RegisterGpuTexturePlugin(engine);

 w RegisterGpuTexturePlugin(engine);

 W RegisterGpuTexturePlugin(engine);

 i RegisterGpuTexturePlugin(engine);

 n RegisterGpuTexturePlugin(engine);

 d RegisterGpuTexturePlugin(engine);

 o RegisterGpuTexturePlugin(engine);

 w RegisterGpuTexturePlugin(engine);

 , RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 v RegisterGpuTexturePlugin(engine);

 i RegisterGpuTexturePlugin(engine);

 d RegisterGpuTexturePlugin(engine);

 e RegisterGpuTexturePlugin(engine);

 o RegisterGpuTexturePlugin(engine);

 H RegisterGpuTexturePlugin(engine);

 o RegisterGpuTexturePlugin(engine);

 s RegisterGpuTexturePlugin(engine);

 t RegisterGpuTexturePlugin(engine);

 _ RegisterGpuTexturePlugin(engine);

     .RegisterGpuTexturePlugin(engine);

 H RegisterGpuTexturePlugin(engine);

 a RegisterGpuTexturePlugin(engine);

 n RegisterGpuTexturePlugin(engine);

 d RegisterGpuTexturePlugin(engine);

 l RegisterGpuTexturePlugin(engine);

 e RegisterGpuTexturePlugin(engine);

 (RegisterGpuTexturePlugin(engine);

  )RegisterGpuTexturePlugin(engine);

 , RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 RegisterGpuTexturePlugin(engine);

 "  RegisterGpuTexturePlugin(engine);

 W RegisterGpuTexturePlugin(engine);

 M RegisterGpuTexturePlugin(engine);

 _ RegisterGpuTexturePlugin(engine);

 E RegisterGpuTexturePlugin(engine);

 X RegisterGpuTexturePlugin(engine);

 I RegisterGpuTexturePlugin(engine);

 T RegisterGpuTexturePlugin(engine);

 S RegisterGpuTexturePlugin(engine);

 I RegisterGpuTexturePlugin(engine);

 Z RegisterGpuTexturePlugin(engine);

 E RegisterGpuTexturePlugin(engine);

 M RegisterGpuTexturePlugin(engine);

 O RegisterGpuTexturePlugin(engine);

 V RegisterGpuTexturePlugin(engine);

 E RegisterGpuTexturePlugin(engine);

 "  RegisterGpuTexturePlugin(engine);

 ) RegisterGpuTexturePlugin(engine);

;
RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

/ RegisterGpuTexturePlugin(engine);

/ RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

F RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

c RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

m RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

a RegisterGpuTexturePlugin(engine);

f RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

r RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

h RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

v RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

s RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

q RegisterGpuTexturePlugin(engine);

u RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

u RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

d RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

m RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

a RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

w RegisterGpuTexturePlugin(engine);

h RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

l RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

.RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);

Q RegisterGpuTexturePlugin(engine);

M RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

a RegisterGpuTexturePlugin(engine);

O RegisterGpuTexturePlugin(engine);

b RegisterGpuTexturePlugin(engine);

j RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

c RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

:  RegisterGpuTexturePlugin(engine);

:  RegisterGpuTexturePlugin(engine);

i RegisterGpuTexturePlugin(engine);

n RegisterGpuTexturePlugin(engine);

v RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

k RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

M RegisterGpuTexturePlugin(engine);

e RegisterGpuTexturePlugin(engine);

t RegisterGpuTexturePlugin(engine);

h RegisterGpuTexturePlugin(engine);

o RegisterGpuTexturePlugin(engine);

d RegisterGpuTexturePlugin(engine);

(
    RegisterGpuTexturePlugin(engine);

    RegisterGpuTexturePlugin(engine);

    RegisterGpuTexturePlugin(engine);

    RegisterGpuTexturePlugin(engine);

    RegisterGpuTexturePlugin(engine);

    RegisterGpuTexturePlugin(engine);

    RegisterGpuTexturePlugin(engine);

    RegisterGpuTexturePlugin(engine);

    t RegisterGpuTexturePlugin(engine);

    h RegisterGpuTexturePlugin(engine);

    i RegisterGpuTexturePlugin(engine);

    s RegisterGpuTexturePlugin(engine);

    , RegisterGpuTexturePlugin(engine);

    RegisterGpuTexturePlugin(engine);

        [RegisterGpuTexturePlugin(engine);

         t RegisterGpuTexturePlugin(engine);

         h RegisterGpuTexturePlugin(engine);

         i RegisterGpuTexturePlugin(engine);

         s RegisterGpuTexturePlugin(engine);

] RegisterGpuTexturePlugin(engine);

    RegisterGpuTexturePlugin(engine);

    {
      RegisterGpuTexturePlugin(engine);

      RegisterGpuTexturePlugin(engine);

      F RegisterGpuTexturePlugin(engine);

      i RegisterGpuTexturePlugin(engine);

      t RegisterGpuTexturePlugin(engine);

      C RegisterGpuTexturePlugin(engine);

      o RegisterGpuTexturePlugin(engine);

      n RegisterGpuTexturePlugin(engine);

      t RegisterGpuTexturePlugin(engine);

      e RegisterGpuTexturePlugin(engine);

      n RegisterGpuTexturePlugin(engine);

      t RegisterGpuTexturePlugin(engine);

      (RegisterGpuTexturePlugin(engine);

       ) RegisterGpuTexturePlugin(engine);

      ;
      RegisterGpuTexturePlugin(engine);

      RegisterGpuTexturePlugin(engine);
    } RegisterGpuTexturePlugin(engine);

    , RegisterGpuTexturePlugin(engine);

    RegisterGpuTexturePlugin(engine);

    Q RegisterGpuTexturePlugin(engine);

    t RegisterGpuTexturePlugin(engine);

    : RegisterGpuTexturePlugin(engine);

    : RegisterGpuTexturePlugin(engine);

    Q RegisterGpuTexturePlugin(engine);

    u RegisterGpuTexturePlugin(engine);

    e RegisterGpuTexturePlugin(engine);

    u RegisterGpuTexturePlugin(engine);

    e RegisterGpuTexturePlugin(engine);

    d RegisterGpuTexturePlugin(engine);

    C RegisterGpuTexturePlugin(engine);

    o RegisterGpuTexturePlugin(engine);

    n RegisterGpuTexturePlugin(engine);

    n RegisterGpuTexturePlugin(engine);

    e RegisterGpuTexturePlugin(engine);

    c RegisterGpuTexturePlugin(engine);

    t RegisterGpuTexturePlugin(engine);

    i RegisterGpuTexturePlugin(engine);

    o RegisterGpuTexturePlugin(engine);

    n RegisterGpuTexturePlugin(engine);

    ) RegisterGpuTexturePlugin(engine);

;
RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);
}
RegisterGpuTexturePlugin(engine);

RegisterGpuTexturePlugin(engine);
